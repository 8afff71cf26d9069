/*
 * Pins down how a Value of each type reads as text, integer, real and boolean, and how Values
 * holding containers copy, move and compare. The conversions run as a table in which each row is
 * read through all four accessors; values that do not fit the table are checked after it. The
 * container test builds a nested map and works on copies of it.
 */
#include "engine/base/Value.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

// One source value and what each of the four accessors must return for it.
struct ConversionRow {
    const char* what;
    Value value;
    std::string text;
    int integer;
    double real;
    bool boolean;
};

}  // namespace

TEST(Value, ConvertsEveryTypeAsTheTextTableReadsIt) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Numbers in strings are read from the front and stop at the first character that does not
    // fit: "12s" gives 12, "abc" gives 0. A string is false only when empty, "0" or "false", so
    // "abc" is true though its number is 0. Doubles print with 16 decimals and lose their fraction
    // towards zero as integers.
    const ConversionRow rows[] = {
        {"none", Value(), "", 0, 0.0, false},
        {"string number", Value("15"), "15", 15, 15.0, true},
        {"string with suffix", Value("12s"), "12s", 12, 12.0, true},
        {"string letters", Value("abc"), "abc", 0, 0.0, true},
        {"string spaces and sign", Value("  -42x"), "  -42x", -42, -42.0, true},
        {"string plus sign", Value("+7"), "+7", 7, 7.0, true},
        {"string empty", Value(""), "", 0, 0.0, false},
        {"string zero", Value("0"), "0", 0, 0.0, false},
        {"string false", Value("false"), "false", 0, 0.0, false},
        {"string real", Value("2.75"), "2.75", 2, 2.75, true},
        {"string overflow saturates", Value("99999999999999999999"), "99999999999999999999", INT_MAX, 1e20, true},
        {"string underflow saturates", Value("-99999999999"), "-99999999999", INT_MIN, -99999999999.0, true},
        {"string INT_MIN", Value("-2147483648"), "-2147483648", INT_MIN, -2147483648.0, true},
        {"std::string", Value(std::string("8 bars")), "8 bars", 8, 8.0, true},
        {"null char pointer", Value(static_cast<const char*>(nullptr)), "", 0, 0.0, false},
        {"integer", Value(7), "7", 7, 7.0, true},
        {"negative integer", Value(-3), "-3", -3, -3.0, true},
        {"INT_MIN", Value(INT_MIN), "-2147483648", INT_MIN, -2147483648.0, true},
        {"integer zero", Value(0), "0", 0, 0.0, false},
        {"double", Value(2.5), "2.5000000000000000", 2, 2.5, true},
        {"negative double truncates to zero", Value(-2.9), "-2.8999999999999999", -2, -2.9, true},
        {"double zero", Value(0.0), "0.0000000000000000", 0, 0.0, false},
        {"double too large", Value(1e12), "1000000000000.0000000000000000", INT_MAX, 1e12, true},
        {"double too small", Value(-1e12), "-1000000000000.0000000000000000", INT_MIN, -1e12, true},
        {"true", Value(true), "true", 1, 1.0, true},
        {"false", Value(false), "false", 0, 0.0, false},
        {"vector", Value(ValueVector{Value(1)}), "", 0, 0.0, false},
        {"map", Value(ValueMap{{"a", Value(1)}}), "", 0, 0.0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.value.asString(), row.text);
        EXPECT_EQ(row.value.asInt(), row.integer);
        EXPECT_DOUBLE_EQ(row.value.asDouble(), row.real);
        EXPECT_EQ(row.value.asBool(), row.boolean);
    }
    // Converting NaN or an out-of-range double to int is undefined in C++, so asInt has to settle
    // these cases before any cast.
    EXPECT_EQ(Value(nan).asInt(), 0);
    EXPECT_EQ(Value(std::numeric_limits<double>::infinity()).asInt(), INT_MAX);
    // 301 digits, the point and 16 decimals: 318 characters.
    EXPECT_EQ(Value(1e300).asString().size(), 301u + 1u + 16u);  // no fixed buffer cuts it
}

TEST(Value, ContainersAreDeepCopiesAndEmptyWhenAskedOfOtherTypes) {
    ValueMap inner{{"n", Value(1)}};
    Value original(ValueMap{{"inner", Value(inner)}, {"list", Value(ValueVector{Value("x"), Value(2.0)})}});
    Value copy = original;
    EXPECT_EQ(copy, original);
    EXPECT_EQ(copy.getType(), Value::Type::MAP);
    EXPECT_EQ(copy.asValueMap().at("list").asValueVector().at(0).asString(), "x");

    copy = Value(3);  // replacing the copy leaves the original whole
    EXPECT_EQ(original.asValueMap().at("inner").asValueMap().at("n").asInt(), 1);

    Value moved = std::move(original);
    EXPECT_EQ(moved.asValueMap().size(), 2u);
    EXPECT_TRUE(original.isNull());  // NOLINT(bugprone-use-after-move): moved-from is NONE

    EXPECT_TRUE(Value(5).asValueMap().empty());
    EXPECT_TRUE(Value("s").asValueVector().empty());
    // Equality looks at the type first: 1, 1.0 and "1" convert to the same integer yet differ as
    // Values.
    EXPECT_NE(Value(1), Value(1.0));
    EXPECT_NE(Value("1"), Value(1));
}
