#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "masks/mask_files.h"
#include "platform/app_error.h"

namespace vb {
namespace {

std::span<const std::uint8_t> bytes_of(const std::string& text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// The grid a text gives, or the input/output code it fails with.
struct Parsed {
    MaskGrid grid;
    int io_code = 0;
    std::string message;
    friend bool operator==(const Parsed&, const Parsed&) = default;
};

// A text handed out in pieces of `piece_size` bytes, leaving out the zero bytes at the current
// place wherever the reader allows it when `leave_out_zeros` (as a file's holes are passed).
class Pieces : public MaskTextSource {
  public:
    Pieces(const std::string& text, std::size_t piece_size, bool leave_out_zeros)
        : text_(bytes_of(text)), piece_size_(piece_size), leave_out_zeros_(leave_out_zeros) {}

    std::span<const std::uint8_t> next_piece(bool zeros_skippable) override {
        if (leave_out_zeros_ && zeros_skippable)
            while (offset_ < text_.size() && text_[offset_] == 0) ++offset_;
        const auto piece = text_.subspan(offset_, std::min(piece_size_, text_.size() - offset_));
        offset_ += piece.size();
        return piece;
    }
    // How many bytes of the text the reader was given.
    std::size_t handed_out() const { return offset_; }

  private:
    std::span<const std::uint8_t> text_;
    std::size_t piece_size_;
    bool leave_out_zeros_;
    std::size_t offset_ = 0;
};

Parsed parse_with(const std::function<void(MaskGrid&)>& parse) {
    Parsed parsed;
    try {
        parse(parsed.grid);
    } catch (const AppError& error) {
        parsed.io_code = error.io_code();
        parsed.message = error.what();
    }
    return parsed;
}

// The text read whole; the same text read a byte at a time, in pieces of 5 bytes and in pieces
// that leave out zeros must give the very same grid or error, whatever falls on a piece's end.
Parsed parse(const std::string& text) {
    const Parsed whole = parse_with([&](MaskGrid& grid) { parse_mask_text(bytes_of(text), grid); });
    for (const auto& [size, leave_out_zeros] :
         {std::pair{std::size_t(1), false}, {5, false}, {1, true}, {7, true}}) {
        Pieces pieces(text, size, leave_out_zeros);
        const Parsed in_pieces =
            parse_with([&](MaskGrid& grid) { parse_mask_cells(pieces, grid.cells()); });
        EXPECT_TRUE(in_pieces == whole)
            << "pieces of " << size << (leave_out_zeros ? " without zeros" : "") << " differ";
    }
    return whole;
}

// A grid whose first cells in file order are `leading` and whose other cells are 0.
MaskGrid grid_starting_with(const std::vector<std::int32_t>& leading) {
    MaskGrid grid;
    std::copy(leading.begin(), leading.end(), grid.cells().begin());
    return grid;
}

TEST(MaskReader, ReadsTheCellsTheTextHolds) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::int32_t> leading;  // every later cell must read 0
    };
    const std::string zeros30(30, '0');
    const std::string zeros31(31, '0');
    const Case cases[] = {
        {"empty file", "", {}},
        {"lines as written", "0\r\n1\r\n0\r\n", {0, 1, 0}},
        {"last line without end", "1\r\n2\r\n77", {1, 2, 77}},
        {"values other than 0 and 1", "2\r\n-1\r\n-7\r\n10\r\n", {2, -1, -7, 10}},
        {"leading blanks", "   \t 7\r\n  8\r\n", {7, 8}},
        {"blank lines", "\r\n\r\n\r\n4\r\n\r\n\n  \r\n5\r\n", {4, 5}},
        {"control bytes count as blanks", std::string("\x00\x01\x1f 9\r\n", 7), {9}},
        {"number, blank, letters", "12 abc\r\n3\r\n", {12, 3}},
        {"number, tab, more numbers", "3\t9 9\r\n4\r\n", {3, 4}},
        {"anything after the number", "5 \xff\xfe-x $\r\n6\r\n", {5, 6}},
        {"lines ending in LF alone", "1\n2\n3\n4\n", {1}},
        {"lines ending in CR alone", "1\r2\r3\r", {1, 2, 3}},
        {"CR CR LF", "1\r\r\n2\r\n", {1, 2}},
        {"LF before CR LF", "1\n\r\n2\r\n", {1, 2}},
        {"hex forms",
         "$FF\r\nx10\r\nX1f\r\n0x7FFFFFFF\r\n0X80000000\r\n",
         {255, 16, 31, INT32_MAX, INT32_MIN}},
        {"range limits", "2147483647\r\n-2147483648\r\n+5\r\n-0\r\n", {INT32_MAX, INT32_MIN, 5, 0}},
        {"0x1A at the start",
         "\x1a"
         "1\r\n2\r\n",
         {}},
        {"0x1A on a line of its own", "1\r\n\x1a\r\n2\r\n", {1}},
        {"0x1A inside a number",
         "1\r\n12\x1a"
         "34\r\n5\r\n",
         {1, 12}},
        {"0x1A in the rest of a line", "1 junk\x1a\r\n2\r\n", {1}},
        {"0x1A just after a CR", "1\r\x1a\n2\r\n", {1}},
        {"0x1A hides a bad number",
         "1\r\n\x1a"
         "abc\r\n",
         {1}},
        {"32-byte number", zeros30 + "42\r\n5\r\n", {42, 5}},
        // The 33rd byte of a run is no longer the number but the rest of its line.
        {"33-byte number is cut after 32", zeros31 + "42\r\n5\r\n", {4, 5}},
        {"33rd byte a letter", zeros31 + "9z\r\n5\r\n", {9, 5}},
        {"33-byte run ending in LF", zeros31 + "12\n5\r\n", {1}},
    };
    for (const Case& c : cases) {
        const Parsed parsed = parse(c.text);
        EXPECT_EQ(parsed.io_code, 0) << c.name;
        EXPECT_TRUE(parsed.grid == grid_starting_with(c.leading)) << c.name;
    }
}

TEST(MaskReader, ATokenThatIsNoNumberIsAnInvalidNumber) {
    const std::string bad_texts[] = {
        "abc\r\n",
        "1\r\n2\r\nabc\r\n",
        "12abc\r\n",
        "2147483648\r\n",
        "-2147483649\r\n",
        "0x\r\n",
        "$123456789\r\n",
        "-$1\r\n",
        "1.5\r\n",
        "\x7f\r\n",
        "\xc3\xa9\r\n",
        std::string(32, '1') + "\r\n",  // 32 digits, far beyond the range
        "1\r\n" + std::string(33, 'a') + "\r\n",
    };
    for (const std::string& text : bad_texts) {
        const Parsed parsed = parse(text);
        EXPECT_EQ(parsed.io_code, 106) << text;
        EXPECT_EQ(parsed.message, "Saisie numérique incorrecte") << text;
    }
}

TEST(MaskReader, StopsAfterTheLastCell) {
    // One line per cell, then lines that would fail if they were read at all.
    std::string text;
    for (std::size_t i = 0; i < MaskGrid::kCellCount; ++i) text += std::to_string(i % 5) + "\r\n";
    text += "7\r\nnot a number\r\n";
    const Parsed parsed = parse(text);
    ASSERT_EQ(parsed.io_code, 0);
    for (std::size_t i = 0; i < MaskGrid::kCellCount; ++i)
        ASSERT_EQ(parsed.grid.cells()[i], static_cast<std::int32_t>(i % 5)) << i;
}

// Nothing after the last cell's line is even read: a file of any length costs no more than its
// 392,288 lines. The line ends with its CR and an LF right after it; after a CR alone the next
// byte is looked at, to see that it is no LF.
TEST(MaskReader, ReadsNoFurtherThanTheLastCellsLine) {
    const std::string lines = [] {
        std::string text;
        for (std::size_t i = 0; i < MaskGrid::kCellCount; ++i) text += "1\r\n";
        return text;
    }();
    const struct {
        const char* name;
        std::string text;
        std::size_t read;
    } cases[] = {
        {"CR LF, then more", lines + "junk\r\n", lines.size()},
        {"CR alone, then more", lines.substr(0, lines.size() - 1) + "junk", lines.size()},
        {"text after the number", lines.substr(0, lines.size() - 2) + " x\r\n\r\n",
         lines.size() + 2},
    };
    for (const auto& c : cases) {
        Pieces pieces(c.text, 1, false);
        MaskGrid grid;
        parse_mask_cells(pieces, grid.cells());
        EXPECT_EQ(pieces.handed_out(), c.read) << c.name;
        EXPECT_EQ(grid.cell(736, 533), 1) << c.name;
    }
}

TEST(MaskReader, AShortTextLeavesTheCellsItDoesNotReachAtZero) {
    std::string text;
    for (std::size_t i = 1; i < MaskGrid::kCellCount; ++i) text += "3\r\n";
    const Parsed parsed = parse(text);
    ASSERT_EQ(parsed.io_code, 0);
    EXPECT_EQ(parsed.grid.cell(736, 532), 3);
    EXPECT_EQ(parsed.grid.cell(736, 533), 0);
}

TEST(MaskReader, LineNumberNHoldsCellXYWithXOuter) {
    // Line n = (x - 1) * 533 + y: line 534 is cell (2, 1).
    std::string text;
    for (int n = 1; n <= 534; ++n) text += std::to_string(n) + "\r\n";
    const Parsed parsed = parse(text);
    EXPECT_EQ(parsed.grid.cell(1, 1), 1);
    EXPECT_EQ(parsed.grid.cell(1, 533), 533);
    EXPECT_EQ(parsed.grid.cell(2, 1), 534);
    EXPECT_EQ(parsed.grid.cell(2, 2), 0);
}

}  // namespace
}  // namespace vb
