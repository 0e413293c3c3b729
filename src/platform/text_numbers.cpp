/*
 * Parses a number token by its first characters: a sign leads to decimal only, a hexadecimal
 * prefix to a bit pattern, and anything else is tried as decimal. Failure at any step comes back
 * as an empty optional.
 */
#include "platform/text_numbers.h"

namespace vb {

namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Eight digits of four bits fill the pattern exactly, so the length check alone rules out
// overflow.
std::optional<std::int32_t> parse_hex(std::string_view digits) {
    if (digits.empty() || digits.size() > 8) return std::nullopt;
    std::uint32_t pattern = 0;
    for (char c : digits) {
        const int d = hex_digit(c);
        if (d < 0) return std::nullopt;
        pattern = pattern << 4 | static_cast<std::uint32_t>(d);
    }
    return static_cast<std::int32_t>(pattern);
}

std::optional<std::int32_t> parse_decimal(std::string_view digits, bool negative) {
    if (digits.empty()) return std::nullopt;
    // The magnitude of -2147483648 is one more than the largest positive value.
    const std::uint32_t limit = negative ? 2147483648u : 2147483647u;
    std::uint32_t magnitude = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        const auto d = static_cast<std::uint32_t>(c - '0');
        // Tested before multiplying, so magnitude cannot wrap. With limit 2147483647 and magnitude
        // 214748364, a 7 passes (214748364 is allowed) and an 8 fails (only 214748363 is).
        if (magnitude > (limit - d) / 10) return std::nullopt;
        magnitude = magnitude * 10 + d;
    }
    // Negated while unsigned, since 2147483648 has no positive signed form; it wraps to the
    // pattern of -2147483648.
    return negative ? static_cast<std::int32_t>(0u - magnitude)
                    : static_cast<std::int32_t>(magnitude);
}

}  // namespace

std::optional<std::int32_t> parse_int32(std::string_view token) {
    if (token.empty()) return std::nullopt;
    switch (token[0]) {
        case '+':
            return parse_decimal(token.substr(1), false);
        case '-':
            return parse_decimal(token.substr(1), true);
        case '$':
        case 'x':
        case 'X':
            return parse_hex(token.substr(1));
        default:
            break;
    }
    if (token.size() >= 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X'))
        return parse_hex(token.substr(2));
    return parse_decimal(token, false);
}

}  // namespace vb
