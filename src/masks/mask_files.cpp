#include "masks/mask_files.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

#include "platform/app_error.h"
#include "platform/atomic_file.h"
#include "platform/file_reading.h"
#include "platform/text_numbers.h"

namespace vb {

namespace {

// The longest number token the reader takes; bytes after it belong to the rest of the line.
constexpr std::ptrdiff_t kMaxTokenBytes = 32;

// Up to nine decimal digits always lie in the 32-bit signed range.
constexpr std::size_t kPlainDigits = 9;

// "-2147483648" and CR LF.
constexpr std::size_t kLongestLine = 11 + 2;

constexpr std::uint8_t kEndOfFile = 0x1A;

bool is_blank(std::uint8_t byte) { return byte <= 0x20; }

// A cell's line as written: its shortest decimal, then CR LF.
std::size_t line_length(std::int32_t value) {
    if (value >= 0 && value <= 9) return 3;  // nearly every cell
    char digits[kLongestLine];
    const char* const end = std::to_chars(digits, digits + kLongestLine, value).ptr;
    return static_cast<std::size_t>(end - digits) + 2;
}

}  // namespace

void parse_mask_cells(std::span<const std::uint8_t> text, std::span<std::int32_t> cells) {
    const std::uint8_t* p = text.data();
    const std::uint8_t* end = p + text.size();
    // A 0x1A byte ends the text wherever it stands, even inside a number or the rest of a line,
    // so nothing after the first one is ever seen.
    if (text.empty())
        p = end = nullptr;
    else if (const void* eof = std::memchr(p, kEndOfFile, text.size()))
        end = static_cast<const std::uint8_t*>(eof);

    std::size_t cell = 0;
    for (; cell < cells.size(); ++cell) {
        while (p < end && is_blank(*p)) ++p;
        if (p == end) break;

        const std::uint8_t* const token = p;
        const std::uint8_t* const token_limit = end - p > kMaxTokenBytes ? p + kMaxTokenBytes : end;
        // Plain digits are added up on the way; nine of them cannot leave the range. Anything
        // else (a sign, a hex prefix, more digits, a bad byte) goes through the full conversion.
        std::uint32_t plain_value = 0;
        bool plain = true;
        for (; p < token_limit && !is_blank(*p); ++p) {
            const auto digit = static_cast<std::uint32_t>(*p - '0');
            plain = plain && digit <= 9;
            plain_value = plain_value * 10 + digit;
        }
        const auto length = static_cast<std::size_t>(p - token);
        if (plain && length <= kPlainDigits) {
            cells[cell] = static_cast<std::int32_t>(plain_value);
        } else {
            const auto value =
                parse_int32(std::string_view(reinterpret_cast<const char*>(token), length));
            if (!value) throw io_error(io_code::kInvalidNumber);
            cells[cell] = *value;
        }

        // Lines end at a CR (with or without its LF): text up to there is ignored, and a text
        // whose lines end in LF alone has no second line. A CR right after the number is the
        // usual case and needs no search.
        const std::uint8_t* cr = p;
        if (cr == end || *cr != '\r')
            cr = static_cast<const std::uint8_t*>(
                std::memchr(p, '\r', static_cast<std::size_t>(end - p)));
        if (cr == nullptr) {
            p = end;
        } else {
            p = cr + 1;
            if (p < end && *p == '\n') ++p;
        }
    }
    // A text that ends early is no error: the cells it does not reach are 0.
    std::fill(cells.begin() + static_cast<std::ptrdiff_t>(cell), cells.end(), 0);
}

void parse_mask_text(std::span<const std::uint8_t> text, MaskGrid& grid) {
    parse_mask_cells(text, grid.cells());
}

std::vector<std::uint8_t> format_mask_cells(std::span<const std::int32_t> cells) {
    // The text is sized exactly before it is written: room for the longest lines would be four
    // times a grid of 0 and 1, and a fresh process pays a page fault for every page it clears.
    std::size_t size = 0;
    for (const std::int32_t value : cells) size += line_length(value);
    std::vector<std::uint8_t> text(size);
    char* out = reinterpret_cast<char*>(text.data());
    for (const std::int32_t value : cells) {
        out = std::to_chars(out, out + kLongestLine, value).ptr;
        *out++ = '\r';
        *out++ = '\n';
    }
    return text;
}

std::vector<std::uint8_t> format_mask_text(const MaskGrid& grid) {
    return format_mask_cells(grid.cells());
}

void read_mask_file(const std::string& file_name, MaskGrid& grid) {
    FileBytes text;
    try {
        text = read_whole_file(file_name);
    } catch (const FileReadFailure& failure) {
        throw io_error(io_code_from_errno(failure.error));
    }
    // Parsed aside and copied over only when the whole text was good: a bad number leaves the
    // grid exactly as it was, never half old and half new.
    MaskGrid scratch;
    parse_mask_text(text, scratch);
    std::ranges::copy(scratch.cells(), grid.cells().begin());
}

void write_mask_file(const std::string& file_name, const MaskGrid& grid) {
    const std::vector<std::uint8_t> text = format_mask_text(grid);
    try {
        write_file_atomically(file_name, text);
    } catch (const FileWriteFailure& failure) {
        throw io_error(io_code_from_errno(failure.error));
    }
}

}  // namespace vb
