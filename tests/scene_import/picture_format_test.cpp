/*
 * Checks that a picture's format is told from its leading bytes alone, with a table of signatures
 * and near misses.
 */
#include "scene_import/picture_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vb::scene_import {
namespace {

TEST(SniffPictureFormat, KnowsTheFormatsByTheirFirstBytes) {
    using namespace std::string_literals;
    const struct {
        // The s suffix keeps the zero bytes inside a literal: without it "MM\0*" would end after
        // "MM".
        std::string bytes;
        // The RIFF rows share their first eight bytes, so only "WEBP" or "WAVE" after them
        // decides.
        PictureFormat format;
    } cases[] = {
        {"\x89PNG\r\n\x1a\n rest"s, PictureFormat::kPng},
        {"\xff\xd8\xff\xe0"s, PictureFormat::kJpeg},
        {"RIFF\x10\0\0\0WEBPVP8 "s, PictureFormat::kWebp},
        {"II*\0\x08\0\0\0"s, PictureFormat::kTiff},
        {"MM\0*\0\0\0\x08"s, PictureFormat::kTiff},
        {"II+\0"s, PictureFormat::kTiff},
        {"GIF89a"s, PictureFormat::kGif},
        {"GIF87a"s, PictureFormat::kGif},
        {"BM\x36\0"s, PictureFormat::kBmp},
        // What is not one of them, or only starts like one.
        {""s, PictureFormat::kUnknown},
        {"\x89PNG\r\n"s, PictureFormat::kUnknown},
        {"RIFF\x10\0\0\0WAVE"s, PictureFormat::kUnknown},
        {"GIF90a"s, PictureFormat::kUnknown},
        {"<svg xmlns=\"http://www.w3.org/2000/svg\"/>"s, PictureFormat::kUnknown},
        {"%PDF-1.4"s, PictureFormat::kUnknown},
        {"root:x:0:0:root:/root:/bin/bash\n"s, PictureFormat::kUnknown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        // Where char is signed, \x89 is -119; the conversion to std::uint8_t makes it 137 again.
        // The empty row gives an empty vector.
        const std::vector<std::uint8_t> bytes(c.bytes.begin(), c.bytes.end());
        EXPECT_EQ(sniff_picture_format(bytes), c.format);
    }
}

}  // namespace
}  // namespace vb::scene_import
