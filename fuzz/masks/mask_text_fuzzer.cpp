// The mask text reader against a plain transcription of its rules, byte by byte with no shortcut
// (the reader itself adds up plain digits on the way and searches line ends with memchr). For any
// input both agree on every cell or both find an invalid number, which is then the input/output
// error 106; whatever was read is written back as text of digits, "-", CR and LF, which reads
// the same again. Anything else, or a sanitizer report, is a finding.
#include <cstdint>
#include <cstdlib>
#include <cstring>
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

// The reader's four steps for each cell, literally.
std::optional<std::vector<std::int32_t>> reference_read(std::span<const std::uint8_t> text) {
    std::vector<std::int32_t> cells(kCells, 0);
    std::size_t i = 0;
    const auto at_end = [&] { return i >= text.size() || text[i] == 0x1A; };
    for (std::int32_t& cell : cells) {
        while (!at_end() && text[i] <= 0x20) ++i;
        if (at_end()) break;
        std::string_view token(reinterpret_cast<const char*>(text.data()) + i, 0);
        while (!at_end() && text[i] > 0x20 && token.size() < 32) {
            ++i;
            token = std::string_view(token.data(), token.size() + 1);
        }
        const std::optional<std::int32_t> value = reference_number(token);
        if (!value) return std::nullopt;
        cell = *value;
        while (!at_end() && text[i] != '\r') ++i;
        if (!at_end()) {
            ++i;
            if (!at_end() && text[i] == '\n') ++i;
        }
    }
    return cells;
}

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> text(data, size);

    // The number conversion on its own, the whole input as one token.
    if (size <= 40) {
        const std::string_view token(reinterpret_cast<const char*>(data), size);
        check(vb::parse_int32(token) == reference_number(token));
    }

    const std::optional<std::vector<std::int32_t>> expected = reference_read(text);
    std::vector<std::int32_t> cells(kCells, kUntouched);
    try {
        vb::parse_mask_cells(text, cells);
    } catch (const vb::AppError& error) {
        check(!expected.has_value());
        check(error.io_code() == 106);
        check(std::strcmp(error.what(), "Saisie numérique incorrecte") == 0);
        return 0;
    }
    check(expected.has_value() && cells == *expected);

    const std::vector<std::uint8_t> written = vb::format_mask_cells(cells);
    for (std::uint8_t byte : written)
        check((byte >= '0' && byte <= '9') || byte == '-' || byte == '\r' || byte == '\n');
    std::vector<std::int32_t> again(kCells, kUntouched);
    vb::parse_mask_cells(written, again);
    check(again == cells);
    return 0;
}
