/*
 * Checks how loading a bitmap fails: which message, which ErrorKind and, for malformed input,
 * which reason. Small valid layouts are spoilt one way at a time by message_cases, and that one
 * table is run both through decode_bitmap in memory and through load_bitmap_top_left on a file,
 * which must agree. Broadly, input that ends too early gives kRead and input that contradicts
 * itself or the format gives kBad. The last tests cover names that cannot be opened and a valid
 * picture that does not fit in memory.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <climits>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bitmap_bytes.h"
#include "platform/app_error.h"
#include "platform/bitmap/bitmap_codec.h"
#include "platform/bitmap_file.h"
#include "support/child_process.h"
#include "support/file_bytes.h"
#include "support/scratch_folder.h"

namespace vb {
namespace {

using bitmap_test::bitmap_bytes;
using bitmap_test::BitmapLayout;
using Bytes = std::vector<std::uint8_t>;

// Held as std::string so that == in kind_of compares the text.
const std::string kBad = kBadBitmapMessage;
const std::string kRead = kStreamReadMessage;

// The kind of failure each message goes with, which callers test rather than the text.
ErrorKind kind_of(const std::string& message) {
    // Whatever is not kBad counts as a read failure, so the tables using this may hold no message
    // other than kBad and kRead.
    return message == kBad ? ErrorKind::kBadBitmap : ErrorKind::kStreamRead;
}

// A well-formed 2 x 2 24-bit picture, changed by each case.
BitmapLayout rgb24() {
    BitmapLayout s;
    // Two pixels take 6 bytes, padded to 8, for each of the two rows.
    s.pixels.assign(2 * 8, 0x55);
    return s;
}
// The 8-bit counterpart of rgb24, still 2 x 2: a full palette of 256 entries, and rows of two
// indices padded to 4 bytes.
BitmapLayout pal8() {
    BitmapLayout s;
    s.bit_count = 8;
    s.palette.assign(256, rgb(1, 2, 3));
    s.pixels.assign(2 * 4, 1);
    return s;
}
// Replaces the rows by run-length codes and keeps the 2 x 2 size, which the failing codes
// overstep. A pair is a count and an index; after a 0 come 0 for end of line, 1 for end of
// picture, 2 for a jump, or a count of 3 or more for literal indices. So {3, 1, 0, 1} paints three
// pixels in a row of two, and {0, 2, 3, 0, 0, 1} jumps three columns to the right.
BitmapLayout rle8(std::vector<std::uint8_t> codes) {
    BitmapLayout s = pal8();
    s.compression = 1;
    s.pixels = std::move(codes);
    return s;
}
// Built on rle8, then switched to 4 bits, where an index reaches 15 at most, hence the 16 palette
// entries.
BitmapLayout rle4(std::vector<std::uint8_t> codes) {
    BitmapLayout s = rle8(std::move(codes));
    s.bit_count = 4;
    s.compression = 2;
    s.palette.resize(16);
    return s;
}

// The change is made to the layout before it becomes bytes. A header field can thus contradict the
// pixels, which stay as they were unless the change replaces them too.
Bytes file(BitmapLayout s, auto change) {
    change(s);
    return bitmap_bytes(s);
}
// Shortens the finished bytes, so the headers still describe the whole picture. The size must not
// exceed the current one, or resize would append zeros instead.
Bytes cut(Bytes bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

struct MessageCase {
    std::string name;
    Bytes bytes;
    std::string message;
};

// Both the in-memory test and the top-left test run this table, so a case added here has to fail
// alike in both. Each entry should be wrong in one respect only; otherwise the order of the
// decoder's checks would decide its message.
std::vector<MessageCase> message_cases() {
    const Bytes good = bitmap_bytes(rgb24());
    const Bytes palette8 = bitmap_bytes(pal8());
    Bytes not_bm = good;
    // The first letter stays right, so a check of that letter alone would let the file pass.
    not_bm[1] = 'A';
    return {
        {"not BM", not_bm, kBad},
        // The 14-byte file header is read before its signature is looked at.
        {"two bytes, not BM", {'X', 'Y'}, kRead},
        {"ends inside the file header", cut(good, 13), kRead},
        {"ends before the info header size", cut(good, 16), kRead},
        {"ends inside the info header", cut(good, 30), kRead},
        {"ends inside an OS/2 1.x header",
         cut(file(rgb24(), [](BitmapLayout& s) { s.header_size = 12; }), 20), kRead},
        {"ends inside the palette", cut(palette8, 14 + 40 + 100), kRead},
        {"ends inside the channel masks",
         cut(file(rgb24(),
                  [](BitmapLayout& s) {
                      s.bit_count = 16;
                      s.compression = 3;
                      // The three masks take 12 bytes after the 54 of the headers. The cut leaves
                      // 6 of them, ending in the middle of the second mask.
                      s.masks = {0xF800, 0x07E0, 0x001F};
                  }),
             14 + 40 + 6),
         kRead},
        {"ends inside the pixels", cut(good, good.size() - 1), kRead},
        // The declared file size could hold the pixels: a file cut short.
        {"ends far inside the pixels of a large picture",
         file(rgb24(),
              [](BitmapLayout& s) {
                  s.width = s.height = 1000;
                  // A row of 1000 pixels is 3000 bytes, which needs no padding. This declared size
                  // is what makes the failure kRead: the same dimensions without it are refused
                  // with kBad further down.
                  s.file_size = 54 + 3000 * 1000;
              }),
         kRead},
        {"pixel data beyond the end",
         file(rgb24(), [](BitmapLayout& s) { s.pixel_offset = 14 + 40 + 100; }), kRead},
        {"RLE data ends before its end code", bitmap_bytes(rle8({2, 1, 0, 0, 2})), kRead},
        {"RLE absolute run cut short", bitmap_bytes(rle8({0, 2, 1})), kRead},

        {"header size 8", file(rgb24(), [](BitmapLayout& s) { s.header_size = 8; }), kBad},
        {"header size 13", file(rgb24(), [](BitmapLayout& s) { s.header_size = 13; }), kBad},
        {"header size 65", file(rgb24(), [](BitmapLayout& s) { s.header_size = 65; }), kBad},
        {"header size 200", file(rgb24(), [](BitmapLayout& s) { s.header_size = 200; }), kBad},
        {"no planes", file(rgb24(), [](BitmapLayout& s) { s.planes = 0; }), kBad},
        {"two planes", file(rgb24(), [](BitmapLayout& s) { s.planes = 2; }), kBad},
        {"bit count 0", file(rgb24(), [](BitmapLayout& s) { s.bit_count = 0; }), kBad},
        {"bit count 3", file(rgb24(), [](BitmapLayout& s) { s.bit_count = 3; }), kBad},
        {"bit count 64", file(rgb24(), [](BitmapLayout& s) { s.bit_count = 64; }), kBad},
        {"JPEG compression", file(rgb24(), [](BitmapLayout& s) { s.compression = 4; }), kBad},
        {"PNG compression", file(rgb24(), [](BitmapLayout& s) { s.compression = 5; }), kBad},
        {"unknown compression", file(rgb24(), [](BitmapLayout& s) { s.compression = 7; }), kBad},
        {"RLE8 of 24 bits", file(rgb24(), [](BitmapLayout& s) { s.compression = 1; }), kBad},
        {"RLE4 of 8 bits", file(pal8(), [](BitmapLayout& s) { s.compression = 2; }), kBad},
        {"bit fields of 24 bits", file(rgb24(), [](BitmapLayout& s) { s.compression = 3; }), kBad},
        {"OS/2 2.x Huffman coding",
         file(rgb24(),
              [](BitmapLayout& s) {
                  s.header_size = 64;
                  s.bit_count = 16;
                  // With a 64-byte header, compression 3 means Huffman coding and not bit fields,
                  // so the usual 16-bit pairing must not be accepted here.
                  s.compression = 3;
              }),
         kBad},
        {"top-down RLE", file(rle8({0, 1}), [](BitmapLayout& s) { s.height = -2; }), kBad},
        {"width 0", file(rgb24(), [](BitmapLayout& s) { s.width = 0; }), kBad},
        {"negative width", file(rgb24(), [](BitmapLayout& s) { s.width = -2; }), kBad},
        {"height 0", file(rgb24(), [](BitmapLayout& s) { s.height = 0; }), kBad},
        {"width 32769", file(rgb24(), [](BitmapLayout& s) { s.width = 32769; }), kBad},
        {"height -32769", file(rgb24(), [](BitmapLayout& s) { s.height = -32769; }), kBad},
        {"lowest height", file(rgb24(), [](BitmapLayout& s) { s.height = INT_MIN; }), kBad},
        {"OS/2 1.x width 40000",
         file(rgb24(),
              [](BitmapLayout& s) {
                  s.header_size = 12;
                  // This header stores the width in 16 bits. 40000 fits there unsigned, but it
                  // exceeds the limit of 32768.
                  s.width = 40000;
              }),
         kBad},
        // Neither the input nor the declared file size could hold a million pixels.
        {"more pixels than the file could hold",
         file(rgb24(), [](BitmapLayout& s) { s.width = s.height = 1000; }), kBad},
        {"RLE picture larger than its codes could paint",
         file(rle8({0, 1}), [](BitmapLayout& s) { s.width = s.height = 30000; }), kBad},
        {"palette size", file(pal8(), [](BitmapLayout& s) { s.colors_used = 0x10000000; }), kBad},
        {"pixel data inside the headers",
         file(rgb24(), [](BitmapLayout& s) { s.pixel_offset = 40; }), kBad},
        {"gap in a channel mask",
         file(rgb24(),
              [](BitmapLayout& s) {
                  s.bit_count = 16;
                  s.compression = 3;
                  // 0xF0F0 has two separate groups of ones, bits 4 to 7 and 12 to 15. The other
                  // masks are contiguous and overlap nothing, so the gap is the one fault.
                  s.masks = {0xF0F0, 0x0F00, 0x000F};
              }),
         kBad},
        {"channel mask wider than the pixel",
         file(rgb24(),
              [](BitmapLayout& s) {
                  s.bit_count = 16;
                  s.compression = 3;
                  // 0x1F000 covers bits 12 to 16, and a 16-bit pixel ends at bit 15.
                  s.masks = {0x1F000, 0x0F00, 0x000F};
              }),
         kBad},
        // RLE codes running outside the 2 x 2 picture.
        {"RLE8 run past the row's end", bitmap_bytes(rle8({3, 1, 0, 1})), kBad},
        {"RLE8 runs adding up past the row's end", bitmap_bytes(rle8({1, 1, 2, 1, 0, 1})), kBad},
        {"RLE8 absolute run past the row's end", bitmap_bytes(rle8({0, 3, 1, 1, 1, 0, 0, 1})),
         kBad},
        {"RLE8 jump past the right edge", bitmap_bytes(rle8({0, 2, 3, 0, 0, 1})), kBad},
        {"RLE8 jump past the top", bitmap_bytes(rle8({0, 2, 0, 2, 0, 1})), kBad},
        {"RLE4 run past the row's end", bitmap_bytes(rle4({3, 0x11, 0, 1})), kBad},
        {"RLE4 absolute run past the row's end", bitmap_bytes(rle4({0, 3, 0x11, 0x10, 0, 1})),
         kBad},
    };
}

TEST(BitmapMessages, EachMalformedInputFailsWithItsMessage) {
    for (const MessageCase& c : message_cases()) {
        SCOPED_TRACE(c.name);
        try {
            decode_bitmap(c.bytes);
            ADD_FAILURE() << "decoded without error";
        } catch (const MalformedBitmap& e) {
            EXPECT_EQ(e.what(), c.message);
            EXPECT_EQ(e.kind(), ErrorKind::kBadBitmap);
            // The text of the reason is compared in a later test; here it just has to be there.
            EXPECT_STRNE(e.reason(), "");
        } catch (const AppError& e) {
            EXPECT_EQ(e.what(), c.message);
            EXPECT_EQ(e.kind(), kind_of(c.message));
            // Handlers are tried in order, so a MalformedBitmap has been caught above. A kBad
            // message that arrives here came from an error that carries no reason.
            EXPECT_NE(c.message, kBad) << "a malformed input refused without its reason";
        }
    }
}

// Loading only a picture's top-left part reads only some of its file, and still refuses every
// file that loading it whole refuses, with the same message: a file cut short anywhere, the part's
// rows or others, included.
TEST(BitmapMessages, LoadingOnlyTheTopLeftPartFailsAsLoadingTheWholeFile) {
    const test_support::ScratchFolder scratch("vb-bitmap-part");
    std::vector<MessageCase> cases = message_cases();
    // 1000 x 1000 pictures whose rows run either way, cut where the first rows are stored, in the
    // middle, and by one byte at the end.
    for (const std::int32_t height : {1000, -1000}) {
        const Bytes whole = file(rgb24(), [&](BitmapLayout& s) {
            s.width = 1000;
            s.height = height;
            // Real rows replace the 16 default bytes, so the picture is complete until it is cut:
            // 54 + 3000000 bytes.
            s.pixels.assign(3000 * 1000, 0x33);
        });
        // Where the part lies decides what a cut removes. Top-down, the file cut to half still
        // holds 499 complete rows, enough for the 1 x 1 part, and the one short of a byte holds
        // all 533 rows of the larger part. Both must still fail. Bottom-up, the part's rows are
        // stored last, so they are the first to go.
        const std::string rows = height > 0 ? "bottom-up" : "top-down";
        for (const std::size_t size :
             {std::size_t(54 + 3000 * 10), whole.size() / 2, whole.size() - 1})
            cases.push_back({rows + " 1000 x 1000 cut to " + std::to_string(size) + " bytes",
                             cut(whole, size), kRead});
    }
    for (const MessageCase& c : cases) {
        SCOPED_TRACE(c.name);
        test_support::write_file_bytes(
            "picture.bmp",
            std::string_view(reinterpret_cast<const char*>(c.bytes.data()), c.bytes.size()));
        // The first size is larger than the 2 x 2 pictures of the table, the second smaller, so a
        // fault has to be found whether the part covers the whole picture or a single pixel.
        for (const auto& [width, height] : {std::pair{736, 533}, std::pair{1, 1}}) {
            try {
                load_bitmap_top_left("picture.bmp", width, height);
                ADD_FAILURE() << width << " x " << height << " loaded without error";
            } catch (const AppError& e) {
                EXPECT_EQ(e.what(), c.message) << width << " x " << height;
                EXPECT_EQ(e.kind(), kind_of(c.message)) << width << " x " << height;
            }
        }
    }
}

// The user sees one message for every malformed input; the reason behind it names the check.
TEST(BitmapMessages, AMalformedInputCarriesTheReasonThatRefusedIt) {
    // The signature case has the full 14 bytes of the file header. With fewer, the input would
    // fail as cut short before its signature was looked at.
    const struct {
        Bytes bytes;
        const char* reason;
    } cases[] = {
        {{'B', 'A', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "no BM signature"},
        {file(rgb24(), [](BitmapLayout& s) { s.header_size = 13; }), "unknown header size"},
        {file(rgb24(), [](BitmapLayout& s) { s.planes = 2; }), "planes other than 1"},
        {file(rgb24(), [](BitmapLayout& s) { s.bit_count = 3; }), "unknown bit count"},
        {file(rgb24(), [](BitmapLayout& s) { s.compression = 7; }), "unknown compression"},
        {file(rgb24(), [](BitmapLayout& s) { s.width = 0; }), "width or height out of range"},
        {file(rgb24(), [](BitmapLayout& s) { s.pixel_offset = 40; }),
         "pixel data inside the headers"},
        {bitmap_bytes(rle8({3, 1, 0, 1})), "RLE run past the end of its row"},
        {file(rgb24(),
              [](BitmapLayout& s) {
                  s.bit_count = 16;
                  s.compression = 3;
                  s.masks = {0xF0F0, 0x0F00, 0x000F};
              }),
         "gap in a channel mask"},
    };
    for (const auto& c : cases) {
        try {
            decode_bitmap(c.bytes);
            ADD_FAILURE() << c.reason << ": decoded without error";
        } catch (const MalformedBitmap& e) {
            EXPECT_EQ(e.what(), kBad);
            // Compares the characters; EXPECT_EQ on two C strings would compare their addresses.
            EXPECT_STREQ(e.reason(), c.reason);
        }
    }
}

// The file name appears exactly as given, relative or not.
TEST(BitmapMessages, AFileThatCannotBeOpenedIsNamedAsGiven) {
    const test_support::ScratchFolder scratch("vb-bitmap-open");
    const std::filesystem::path& folder = scratch.path();
    // A folder with a picture's name exists, so finding the name is not enough to count as a file
    // that can be opened.
    std::filesystem::create_directories(folder / "a folder.bmp");
    const std::string relative = "no such folder/nothing.bmp";
    // A device is no picture file either, even one that reads.
    for (const std::string& name : {relative, (folder / "missing.bmp").string(),
                                    (folder / "a folder.bmp").string(), std::string("/dev/zero")}) {
        // Both ways of loading must refuse the name with the same text and kind.
        for (const bool whole : {true, false}) {
            try {
                if (whole)
                    load_bitmap_file(name);
                else
                    load_bitmap_top_left(name, 736, 533);
                ADD_FAILURE() << name << " loaded";
            } catch (const AppError& e) {
                EXPECT_EQ(std::string(e.what()), "Impossible d'ouvrir le fichier " + name);
                EXPECT_EQ(e.kind(), ErrorKind::kCannotOpenFile) << name;
            }
        }
    }
}

// The largest picture a bitmap may hold, 32768 x 32768 at one bit a pixel: a valid file of 128 MB
// (its rows a hole, so they cost no disk) that takes 4 GB once decoded. On a machine that cannot
// give that much (a child whose address space is held to 2 GB) loading it fails for want of
// memory, and the user reads the program's message, not the allocator's.
TEST(BitmapMessages, APictureTooLargeForMemorySaysSo) {
    const test_support::ScratchFolder scratch("vb-bitmap-memory");
    BitmapLayout huge;
    huge.width = huge.height = 32768;
    huge.bit_count = 1;
    huge.palette = {clBlack, clWhite};
    // No pixels are set yet, so this is the length of the headers and palette alone: 14 + 40 + 2 *
    // 4 = 62 bytes.
    const std::size_t headers = bitmap_bytes(huge).size();
    const std::size_t rows = std::size_t(32768 / 8) * 32768;
    huge.file_size = static_cast<std::uint32_t>(headers + rows);
    // Built again now that file_size is known; the field has a fixed width, so the length measured
    // above still holds.
    const Bytes start = bitmap_bytes(huge);
    test_support::write_file_bytes(
        "moi_nu.bmp", std::string_view(reinterpret_cast<const char*>(start.data()), start.size()));
    // Extends the file with zeros to its declared size. Without this step it would be cut short
    // and fail with the read message, never reaching the allocation.
    std::filesystem::resize_file("moi_nu.bmp", headers + rows);
    const test_support::ChildOutcome outcome = test_support::run_in_child(
        [] {
            // The limit is set in the child, so the test process keeps its own. 2^30 pixels of 4
            // bytes need 4 GB, twice what is allowed.
            const rlimit limit{rlim_t(2) << 30, rlim_t(2) << 30};
            return ::setrlimit(RLIMIT_AS, &limit) == 0;
        },
        [] {
            try {
                load_bitmap_file("moi_nu.bmp");
            } catch (...) {
                // Turns whatever was thrown, an allocation failure included, into the text the
                // user would read, and passes it on as the message of the child's outcome.
                throw AppError(failure_message(std::current_exception()));
            }
        });
    // Checked first, because the message means nothing if the child did not run its step.
    ASSERT_TRUE(outcome.ran);
    EXPECT_EQ(outcome.message, "Mémoire insuffisante");
}

}  // namespace
}  // namespace vb
