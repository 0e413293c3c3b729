// The mask text reader against a plain transcription of its rules, byte by byte with no shortcut
// (the reader itself adds up plain digits on the way, searches line ends with memchr and works on
// the text a piece at a time). For any input both agree on every cell or both find an invalid
// number, which is then the input/output error 106, whether the reader gets the text whole, a
// byte at a time, or in pieces of varying sizes that leave out zeros wherever the reader allows
// (as the holes of a sparse file are passed over). A byte at a time, the reader asks for exactly
// the bytes the transcription looks at, no more. Whatever was read is written back as text of
// digits, "-", CR and LF, which reads the same again. Anything else, or a sanitizer report, is a
// finding.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "masks/mask_files.h"
#include "platform/app_error.h"
#include "platform/text_numbers.h"

namespace {

// Fewer cells than a grid has keeps each run fast and makes texts longer than the cells common.
constexpr std::size_t kCells = 1000;
constexpr std::int32_t kUntouched = 0x5A5A5A5A;

bool all_of(std::string_view text, bool (*accepted)(char)) {
    if (text.empty()) return false;
    for (char c : text)
        if (!accepted(c)) return false;
    return true;
}
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex_digit(char c) {
    return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
int hex_value(char c) { return is_digit(c) ? c - '0' : (c | 0x20) - 'a' + 10; }

std::optional<std::int32_t> reference_number(std::string_view token) {
    for (std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (!token.starts_with(prefix)) continue;
        const std::string_view digits = token.substr(prefix.size());
        if (!all_of(digits, is_hex_digit) || digits.size() > 8) return std::nullopt;
        std::uint32_t pattern = 0;
        for (char c : digits) pattern = pattern * 16 + static_cast<std::uint32_t>(hex_value(c));
        return static_cast<std::int32_t>(pattern);
    }
    const bool negative = token.starts_with('-');
    if (negative || token.starts_with('+')) token.remove_prefix(1);
    if (!all_of(token, is_digit)) return std::nullopt;
    std::int64_t magnitude = 0;
    for (char c : token) {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > 2147483648) return std::nullopt;
    }
    if (negative) return static_cast<std::int32_t>(-magnitude);
    if (magnitude > 2147483647) return std::nullopt;
    return static_cast<std::int32_t>(magnitude);
}

// The reader's four steps for each cell, literally. `examined` is how far into the text it looked.
std::optional<std::vector<std::int32_t>> reference_read(std::span<const std::uint8_t> text,
                                                        std::size_t& examined) {
    std::vector<std::int32_t> cells(kCells, 0);
    std::size_t i = 0;
    examined = 0;
    const auto byte = [&](std::size_t at) {
        examined = std::max(examined, at + 1);
        return text[at];
    };
    const auto at_end = [&] { return i >= text.size() || byte(i) == 0x1A; };
    for (std::int32_t& cell : cells) {
        while (!at_end() && byte(i) <= 0x20) ++i;
        if (at_end()) break;
        std::string_view token(reinterpret_cast<const char*>(text.data()) + i, 0);
        while (token.size() < 32 && !at_end() && byte(i) > 0x20) {
            ++i;
            token = std::string_view(token.data(), token.size() + 1);
        }
        const std::optional<std::int32_t> value = reference_number(token);
        if (!value) return std::nullopt;
        cell = *value;
        while (!at_end() && byte(i) != '\r') ++i;
        if (!at_end()) {
            ++i;
            if (!at_end() && byte(i) == '\n') ++i;
        }
    }
    return cells;
}

// The text in pieces whose sizes `piece_size` gives in turn; with `leave_out_zeros`, the zero bytes
// at the current place are left out wherever the reader allows it.
class Pieces : public vb::MaskTextSource {
  public:
    Pieces(std::span<const std::uint8_t> text, std::function<std::size_t()> piece_size,
           bool leave_out_zeros)
        : text_(text), piece_size_(std::move(piece_size)), leave_out_zeros_(leave_out_zeros) {}

    std::span<const std::uint8_t> next_piece(bool zeros_skippable) override {
        if (leave_out_zeros_ && zeros_skippable)
            while (offset_ < text_.size() && text_[offset_] == 0) ++offset_;
        const std::size_t size = std::min(piece_size_(), text_.size() - offset_);
        const std::span<const std::uint8_t> piece = text_.subspan(offset_, size);
        offset_ += size;
        return piece;
    }
    std::size_t handed_out() const { return offset_; }

  private:
    std::span<const std::uint8_t> text_;
    std::function<std::size_t()> piece_size_;
    bool leave_out_zeros_;
    std::size_t offset_ = 0;
};

void check(bool condition) {
    if (!condition) std::abort();
}

// The cells `parse` gives, or nothing when it finds an invalid number (and says so with the
// error 106).
std::optional<std::vector<std::int32_t>> read(
    const std::function<void(std::span<std::int32_t>)>& parse) {
    std::vector<std::int32_t> cells(kCells, kUntouched);
    try {
        parse(cells);
    } catch (const vb::AppError& error) {
        check(error.io_code() == 106);
        check(std::strcmp(error.what(), "Saisie numérique incorrecte") == 0);
        return std::nullopt;
    }
    return cells;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> text(data, size);

    // The number conversion on its own, the whole input as one token.
    if (size <= 40) {
        const std::string_view token(reinterpret_cast<const char*>(data), size);
        check(vb::parse_int32(token) == reference_number(token));
    }

    std::size_t examined = 0;
    const std::optional<std::vector<std::int32_t>> expected = reference_read(text, examined);

    check(read([&](std::span<std::int32_t> cells) { vb::parse_mask_cells(text, cells); }) ==
          expected);

    Pieces bytes(
        text, [] { return std::size_t(1); }, false);
    check(read([&](std::span<std::int32_t> cells) { vb::parse_mask_cells(bytes, cells); }) ==
          expected);
    check(bytes.handed_out() == examined);

    // Sizes from 1 to 70 in an order the input decides, so that pieces end anywhere: inside a
    // token, between a CR and its LF, right before a 0x1A.
    std::uint32_t state = 2166136261u;
    for (std::uint8_t byte : text) state = (state ^ byte) * 16777619u;
    Pieces varied(
        text,
        [&state] {
            state = state * 1103515245u + 12345u;
            return std::size_t(1 + (state >> 16) % 70);
        },
        true);
    check(read([&](std::span<std::int32_t> cells) { vb::parse_mask_cells(varied, cells); }) ==
          expected);

    if (!expected) return 0;
    const std::vector<std::uint8_t> written = vb::format_mask_cells(*expected);
    for (std::uint8_t byte : written)
        check((byte >= '0' && byte <= '9') || byte == '-' || byte == '\r' || byte == '\n');
    std::vector<std::int32_t> again(kCells, kUntouched);
    vb::parse_mask_cells(written, again);
    check(again == *expected);
    return 0;
}
