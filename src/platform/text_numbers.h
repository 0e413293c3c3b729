#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace vb {

// Converts one number token of a mask text file to a 32-bit signed integer. A file written by
// hand or by another tool may hold any of these forms, and each reads as the same cells:
// - an optional "+" or "-" followed by decimal digits whose value lies in the 32-bit signed range
//   (leading zeros allowed);
// - without a sign, a "$", "x", "X", "0x" or "0X" prefix followed by one to eight hexadecimal
//   digits, taken as the 32-bit pattern ("$FFFFFFFF" is -1).
// Anything else, the empty token included, is not a number: the result is empty and the caller
// reports the invalid number where it knows the context.
std::optional<std::int32_t> parse_int32(std::string_view token);

}  // namespace vb
