/*
 * Pins down how the calculator reads its fields, works out an answer and shows it. Val turns text
 * into a double, CStr turns a double into display text, and CalculatorAnswer is checked from field
 * texts to final text, error messages included. Tables of cases hold the edges: partial numbers,
 * signed hex and octal, exponents near the 64-bit limit, and the switch to exponent form. The
 * tests share no state and can run in any order.
 */
#include "core/numbers/vb_number.h"
#include "core/vb/calculator.h"
#include "tests/golden_blocks.h"

#include <cmath>
#include <gtest/gtest.h>

namespace quill
{
namespace
{

TEST(Val, ReadsTheLeadingNumber)
{
    struct Case {
        Text text;
        double expected;
    };
    // Blanks, tabs and line breaks inside a number are skipped, while a comma or a second point
    // ends it. Hex and octal values that fit 16 bits are read as signed 16-bit numbers: &H8000 is
    // 32768 - 65536 = -32768, but &H10000 stays 65536. 2E-324 is less than half the smallest
    // denormal, about 4.94E-324, and so rounds to 0.
    const Case cases[] = {
        {u"10", 10},
        {u"2.5", 2.5},
        {u"", 0},
        {u"abc", 0},
        {u"12abc", 12},
        {u"1,5", 1},
        {u".5", 0.5},
        {u"5.", 5},
        {u"-", 0},
        {u".", 0},
        {u" 1 2 3", 123},
        {u"\t-\r\n4 2", -42},
        {u"+7", 7},
        {u"1.2.3", 1.2},
        {u"1D2", 100},
        {u"1e-2", 0.01},
        {u"2E+3x", 2000},
        {u"3E", 3},
        {u"&HFF", 255},
        {u"&hffff", -1},
        {u"&H7FFF", 32767},
        {u"&H8000", -32768},
        {u"&H10000", 65536},
        {u"&HFFFFFFFF", -1},
        {u"&H", 0},
        {u"&O17", 15},
        {u"&O177777", -1},
        {u"&O200000", 65536},
        {u"&X1", 0},
        {u"1E-400", 0},
        {u"4.9E-324", 4.9e-324}, // the smallest denormal still counts
        {u"2E-324", 0},
        // Exponents at and past the 64-bit limit: below the smallest denormal is 0.
        {u"0.01e-9223372036854775808", 0},
        {u"1e-9223372036854775807", 0},
        {u"1e-99999999999999999999999", 0},
        {u"0e9223372036854775807", 0},
        {u"0.0000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         u"00000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         u"00000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         u"00000000000000000000000000000000000000000000000000000000000000000000000000000000000001",
         0},
    };
    // An exact comparison, with no tolerance; it does not tell -0 from 0.
    for (const Case& c : cases)
        EXPECT_EQ(Val(c.text), c.expected) << ::testing::PrintToString(c.text);
}

TEST(Val, NumbersBeyondADoubleAreInfinite)
{
    EXPECT_EQ(Val(u"1E400"), HUGE_VAL);
    EXPECT_EQ(Val(u"-1D400"), -HUGE_VAL);
    EXPECT_EQ(Val(u"1E99999999999999999999999"), HUGE_VAL);
    // Too large through its digits alone, with no exponent to give it away.
    EXPECT_EQ(Val(Text(400, u'9')), HUGE_VAL);
    // Exponents at and past the 64-bit limit, whatever the digits before them.
    EXPECT_EQ(Val(u"11e9223372036854775807"), HUGE_VAL);
    // The digits shift the exponent down by two here, and the result is still far beyond a double.
    EXPECT_EQ(Val(u"-0.01e9223372036854775807"), -HUGE_VAL);
    EXPECT_EQ(Val(u"1e9223372036854775808"), HUGE_VAL);
    // The exponent itself fits 64 bits, but the eight digits after the first raise it by 8, from
    // ...800 to ...808, one past the limit.
    EXPECT_EQ(Val(u"123456789e9223372036854775800"), HUGE_VAL);
}

TEST(CStr, DisplayFormOfADouble)
{
    struct Case {
        double number;
        Text expected;
    };
    // Fifteen significant digits decide the form: 999999999999999 is still written out, 1e15 is
    // not. On the small side 5.6789e-11 fits in 15 decimal places, while 5.6789e-12 would need 16
    // and takes an exponent, which has at least two digits. The sum 0.1 + 0.2 loses its binary
    // tail to the same rounding.
    const Case cases[] = {
        {12, u"12"},
        {-8, u"-8"},
        {2.5, u"2.5"},
        {-0.0, u"0"},
        {0, u"0"},
        {10.0 / 3, u"3.33333333333333"},
        {-10.0 / 3, u"-3.33333333333333"},
        {2.0 / 3, u"0.666666666666667"},
        {999999999999999, u"999999999999999"},
        {1e15, u"1E+15"},
        {-1.5e20, u"-1.5E+20"},
        {0.00001, u"0.00001"},
        {5.6789e-11, u"0.000000000056789"},
        {5.6789e-12, u"5.6789E-12"},
        {1.0 / 3000000, u"3.33333333333333E-07"},
        {0.1 + 0.2, u"0.3"},
        {1e308, u"1E+308"},
        {4.9e-324, u"4.94065645841247E-324"},
        {123456789012345678.0, u"1.23456789012346E+17"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CStr(c.number), c.expected) << c.number;
    EXPECT_EQ(CStr(2.5, u','), u"2,5");
    EXPECT_EQ(CStr(1.0 / 3000000, u','), u"3,33333333333333E-07");
}

TEST(CalculatorAnswer, FirstFieldIsAlwaysTheLeftOperand)
{
    using enum CalculatorOperation;
    struct Case {
        CalculatorOperation operation;
        Text first;
        Text second;
        Text expected;
    };
    // Subtract and Divide show the operand order, as 10 - 2 and 2 - 10 differ. An operand beyond a
    // double gives Overflow even where the quotient would be 0, as in 2 divided by infinity. An
    // empty field reads as 0, so as a divisor it gives the division message.
    const Case cases[] = {
        {Add, u"10", u"2", u"12"},
        {Subtract, u"10", u"2", u"8"},
        {Multiply, u"10", u"2", u"20"},
        {Divide, u"10", u"2", u"5"},
        {Subtract, u"2", u"10", u"-8"},
        {Divide, u"10", u"4", u"2.5"},
        {Divide, u"10", u"3", u"3.33333333333333"},
        {Add, u"", u"", u"0"},
        {Subtract, u"", u"2", u"-2"},
        {Add, u"12abc", u"1,5", u"13"},
        {Divide, u"1", u"0", u"Division by zero"},
        {Divide, u"0", u"", u"Division by zero"},
        {Add, u"1E400", u"1", u"Overflow"},
        {Multiply, u"1E200", u"1E200", u"Overflow"},
        {Subtract, u"-1E308", u"1E308", u"Overflow"},
        {Add, u"11e9223372036854775807", u"2", u"Overflow"},
        {Divide, u"2", u"11e9223372036854775807", u"Overflow"},
        {Add, u"0.01e-9223372036854775808", u"1", u"1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalculatorAnswer(c.operation, c.first, c.second), c.expected)
            << ::testing::PrintToString(c.first) << " " << ::testing::PrintToString(c.second);
    EXPECT_EQ(CalculatorAnswer(Divide, u"2.5", u"2", u','), u"1,25");
}

TEST(CalculatorHowBlock, NineFixedLines)
{
    EXPECT_EQ(CalculatorHowBlock(), golden::kCalculatorHow);
}

TEST(CStr, ReadsBackThroughValToFifteenDigits)
{
    // The values have more than 15 digits or large exponents, so both display forms are read back.
    for (double x : {1.0 / 7, 123.456e-20, -98765.4321e100, 6.02214076e23, 1e-5}) {
        double back = Val(CStr(x));
        // Rounding to 15 digits moves a number by at most 5e-15 of its size, so 1e-14 leaves room;
        // the bound is scaled by x because the values lie many powers of ten apart.
        EXPECT_NEAR(back, x, std::abs(x) * 1e-14) << x;
    }
}

} // namespace
} // namespace quill
