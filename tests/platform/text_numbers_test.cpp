#include "platform/text_numbers.h"

#include <gtest/gtest.h>

#include <string>

namespace vb {
namespace {

TEST(ParseInt32, AcceptsSignedDecimalAndUnsignedHexForms) {
    struct Case {
        const char* token;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"0", 0},
        {"7", 7},
        {"-7", -7},
        {"+7", 7},
        {"-0", 0},
        {"+0", 0},
        {"007", 7},
        {"-0000000000000000000000000000001", -1},  // leading zeros do not count against the range
        {"2147483647", 2147483647},
        {"-2147483648", INT32_MIN},
        {"+2147483647", 2147483647},
        {"$FF", 255},
        {"$ff", 255},
        {"x10", 16},
        {"X1f", 31},
        {"0x10", 16},
        {"0XaB", 171},
        {"$0", 0},
        {"0x00000000", 0},
        {"0x7FFFFFFF", 2147483647},
        {"$80000000", INT32_MIN},  // eight hex digits are the 32-bit pattern
        {"0XFFFFFFFF", -1},
        {"xFFFFFFFE", -2},
        {"$0000000F", 15},
    };
    for (const Case& c : cases) {
        const auto value = parse_int32(c.token);
        ASSERT_TRUE(value.has_value()) << c.token;
        EXPECT_EQ(*value, c.expected) << c.token;
    }
}

TEST(ParseInt32, RejectsEverythingElse) {
    const std::string rejected[] = {
        "",
        "+",
        "-",
        "--1",
        "+-1",
        "2147483648",   // one past the largest value
        "-2147483649",  // one past the smallest
        "4294967295",
        "99999999999",
        "99999999999999999999999999999999",
        "abc",
        "12abc",
        "1.5",
        "1e3",
        "1,5",
        " 1",
        "1 ",
        "0b1",
        "$",
        "x",
        "0x",
        "0X",
        "$123456789",  // nine hex digits, even though the value would fit
        "0x000000001",
        "-$1",  // a sign and a hex prefix do not mix
        "+0x1",
        "-x1",
        "$G",
        "0x1G",
        "$-1",
        "0x+1",
        "00x1",
        "1x1",
        "$$1",
        std::string("1\0", 2),
        "\xef\xbc\x91",  // a full-width digit one
    };
    for (const std::string& token : rejected)
        EXPECT_FALSE(parse_int32(token).has_value()) << '"' << token << '"';
}

}  // namespace
}  // namespace vb
