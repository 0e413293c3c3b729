#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/app_error.h"
#include "platform/bitmap/bitmap_codec.h"
#include "platform/bitmap_file.h"
#include "platform/file_reading.h"

namespace vb {
namespace {

namespace fs = std::filesystem;

const fs::path kSuite = fs::path(VB_SHARED_DIR) / "bmpsuite";

std::vector<fs::path> files_in(const std::string& folder, const std::string& extension) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(kSuite / folder))
        if (entry.path().extension() == extension) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// A binary PPM (P6, 8 bits per channel, no comments), as the expected pictures are written.
Picture read_ppm(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, max = 0;
    in >> magic >> width >> height >> max;
    in.get();  // the one whitespace byte before the samples
    if (magic != "P6" || max != 255 || width <= 0 || height <= 0) return Picture();
    Picture picture(width, height);
    std::vector<unsigned char> row(std::size_t(width) * 3);
    for (int y = 0; y < height; ++y) {
        in.read(reinterpret_cast<char*>(row.data()), std::streamsize(row.size()));
        for (int x = 0; x < width; ++x)
            picture.set_pixel(x, y, rgb(row[3 * x], row[3 * x + 1], row[3 * x + 2]));
    }
    return in ? picture : Picture();
}

// Largest difference of one channel over the whole picture, and where it is.
struct Difference {
    int channel = 0;
    std::int32_t x = 0, y = 0;
};
Difference largest_difference(const Picture& a, const Picture& b) {
    Difference worst;
    for (std::int32_t y = 0; y < a.height(); ++y)
        for (std::int32_t x = 0; x < a.width(); ++x) {
            const Color p = a.pixel(x, y), q = b.pixel(x, y);
            const int d = std::max({std::abs(int(red_of(p)) - int(red_of(q))),
                                    std::abs(int(green_of(p)) - int(green_of(q))),
                                    std::abs(int(blue_of(p)) - int(blue_of(q)))});
            if (d > worst.channel) worst = Difference{d, x, y};
        }
    return worst;
}

TEST(BitmapConformance, EveryGoodFileDecodesToItsExpectedPixels) {
    const auto files = files_in("good", ".bmp");
    ASSERT_FALSE(files.empty()) << "no conformance files in " << kSuite;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string name = file.stem().string();
        const Picture expected = read_ppm(kSuite / "good-expected" / (name + ".ppm"));
        ASSERT_FALSE(expected.empty());
        Picture decoded;
        ASSERT_NO_THROW(decoded = decode_bitmap(read_whole_file(file)));
        ASSERT_EQ(decoded.width(), expected.width());
        ASSERT_EQ(decoded.height(), expected.height());
        // 5- and 6-bit channels are scaled to 8 bits in slightly different ways by different
        // readers; everything else must match exactly.
        const int tolerance = name.starts_with("rgb16") ? 4 : 0;
        const Difference worst = largest_difference(decoded, expected);
        EXPECT_LE(worst.channel, tolerance) << "at (" << worst.x << ", " << worst.y << ")";
    }
}

// Files no reader has to show, which must never crash it: each one loads or fails with one of
// the bitmap messages (AddressSanitizer runs of the same files live in the fuzzing build).
TEST(BitmapConformance, BadAndQuestionableFilesLoadOrFailWithABitmapMessage) {
    const std::set<std::string> messages = {kBadBitmapMessage, kStreamReadMessage};
    for (const std::string folder : {"bad", "questionable"}) {
        const auto files = files_in(folder, ".bmp");
        ASSERT_FALSE(files.empty()) << "no files in " << folder;
        for (const fs::path& file : files) {
            SCOPED_TRACE(folder + "/" + file.filename().string());
            try {
                const Picture picture = load_bitmap_file(file.string());
                EXPECT_GT(picture.width(), 0);
                EXPECT_GT(picture.height(), 0);
            } catch (const AppError& e) {
                EXPECT_TRUE(messages.count(e.what())) << e.what();
            }
        }
    }
}

// Loading a picture's top-left part gives the top-left of the whole picture, or fails as loading
// the whole file does, whatever the format: every file of the suite, parts from none to more than
// the picture.
TEST(BitmapConformance, TheTopLeftPartIsTheTopLeftOfTheWholePicture) {
    const std::pair<std::int32_t, std::int32_t> parts[] = {
        {0, 0}, {1, 1}, {5, 3}, {64, 64}, {32768, 32768}};
    for (const std::string folder : {"good", "bad", "questionable"}) {
        for (const fs::path& file : files_in(folder, ".bmp")) {
            SCOPED_TRACE(folder + "/" + file.filename().string());
            std::string whole_failure;
            Picture whole;
            try {
                whole = load_bitmap_file(file.string());
            } catch (const AppError& e) {
                whole_failure = e.what();
            }
            for (const auto& [width, height] : parts) {
                SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
                try {
                    const Picture part = load_bitmap_top_left(file.string(), width, height);
                    ASSERT_EQ(whole_failure, "");
                    ASSERT_EQ(part.width(), std::min(width, whole.width()));
                    ASSERT_EQ(part.height(), std::min(height, whole.height()));
                    for (std::int32_t y = 0; y < part.height(); ++y)
                        for (std::int32_t x = 0; x < part.width(); ++x)
                            ASSERT_EQ(part.pixel(x, y), whole.pixel(x, y)) << x << "," << y;
                } catch (const AppError& e) {
                    EXPECT_EQ(e.what(), whole_failure);
                }
            }
        }
    }
}

}  // namespace
}  // namespace vb
