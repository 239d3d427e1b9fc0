// Reading a record's field as a number: right-aligned decimal digits with an
// optional sign and base mark; anything else reads as 0 with the position of
// the fault as code.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "untjaar0.h"

namespace {

constexpr std::int16_t ANY_FAULT = -1;  // a non-zero code, position not fixed

struct FieldCase {
    std::string_view field;
    std::int32_t number;
    std::int16_t code;  // 0 read as a number, else the 1-based fault position
};

const FieldCase fieldCases[] = {
    // Decimal fields as the records hold them.
    {"   12", 12, 0},
    {"12   ", 0, 3},
    {"1 2", 0, 2},
    {"00123", 123, 0},
    {"  -45", -45, 0},
    {"    0", 0, 0},
    {"     ", 0, ANY_FAULT},
    {"", 0, ANY_FAULT},
    {"\t\t 42", 42, 0},
    {"12\t", 0, 3},
    // Quality code columns.
    {"7", 7, 0},
    {" ", 0, ANY_FAULT},
    {"A", 0, 1},
    // Signs: one only, directly before the digits.
    {"+7", 7, 0},
    {"+-1", 0, 2},
    {"--1", 0, 2},
    {"-", 0, ANY_FAULT},
    {"  +", 0, ANY_FAULT},
    {"- 5", 0, 2},
    // Base marks right after the sign.
    {"$1F", 31, 0},
    {"$1f", 31, 0},
    {"0x1f", 31, 0},
    {"0X1F", 31, 0},
    {"x10", 16, 0},
    {"X10", 16, 0},
    {" -$10", -16, 0},
    {"%101", 5, 0},
    {"&17", 15, 0},
    {"x", 0, ANY_FAULT},
    {"$", 0, ANY_FAULT},
    {"0x", 0, ANY_FAULT},
    {"$G", 0, 2},
    {"%2", 0, 2},
    {"&8", 0, 2},
    {"1F", 0, 2},
    {"00x1", 0, 3},
    // The 32-bit range.
    {"2147483647", 2147483647, 0},
    {"-2147483648", INT32_MIN, 0},
    {"2147483648", 0, 10},
    {"-2147483649", 0, 11},
    {"$80000000", 0, 9},
    {"99999999999999999999", 0, 10},
};

TEST(FieldReader, ReadsEachFieldByTheRule) {
    for (const auto& c : fieldCases) {
        std::int16_t code = 12345;
        const std::int32_t number = UNTJAAR0::readNumber(c.field, code);
        EXPECT_EQ(number, c.number) << '"' << c.field << '"';
        if (c.code == ANY_FAULT)
            EXPECT_NE(code, 0) << '"' << c.field << '"';
        else
            EXPECT_EQ(code, c.code) << '"' << c.field << '"';
    }
}

}  // namespace
