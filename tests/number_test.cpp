// SPDX-License-Identifier: MIT

// The Number value type: what it is made from, what its two operations do to the
// receiver and leave of the argument, and the properties of its type, among them that
// each operation takes its argument by value.

#include <climits>
#include <initializer_list>
#include <type_traits>

#include <gtest/gtest.h>

// The program is one file; take its Number and set its entry point aside so
// that GoogleTest's main runs instead. As an inline function that nothing calls,
// the program's main emits no code here, so coverage counts it from the program
// alone.
#define main inline final_value_main
#include "main.cpp" // NOLINT(bugprone-suspicious-include): the program's only source, on purpose
#undef main

namespace {

static_assert(std::is_convertible_v<int, Number>, "an int converts to a Number");
static_assert(!std::is_default_constructible_v<Number>, "a Number is always made from a value");
static_assert(std::is_trivially_copyable_v<Number>, "a copy is just its val");
static_assert(sizeof(Number) == sizeof(int), "a Number holds only its val");

// Non-const, no result, and the argument taken by value.
static_assert(std::is_same_v<decltype(&Number::addToMe), void (Number::*)(Number)>);
static_assert(std::is_same_v<decltype(&Number::mul), void (Number::*)(Number)>);

TEST(Number, HoldsTheIntItWasMadeFrom)
{
    for (const int value : {6, 2, 0, -1, INT_MAX, INT_MIN}) {
        EXPECT_EQ(Number(value).val, value);
    }
}

struct Case {
    int receiver;
    int argument;
    int expected;
};

// Applies the operation to each case's receiver and checks both sides of the call.
void checkOperation(void (Number::*operation)(Number), const char* sign, std::initializer_list<Case> cases)
{
    for (const auto& [receiver, argument, expected] : cases) {
        Number target(receiver);
        const Number source(argument);
        (target.*operation)(source);
        EXPECT_EQ(target.val, expected) << receiver << sign << argument;
        EXPECT_EQ(source.val, argument) << "the argument's source changed";
    }
}

TEST(Number, AddToMeAddsTheArgumentToTheReceiver)
{
    checkOperation(&Number::addToMe, " + ",
        {
            {6, 2, 8},
            {6, 0, 6},
            {6, -6, 0},
            {-3, -4, -7},
            {INT_MAX - 1, 1, INT_MAX},
            {INT_MIN + 1, -1, INT_MIN},
        });
}

TEST(Number, MulMultipliesTheReceiverByTheArgument)
{
    checkOperation(&Number::mul, " * ",
        {
            {6, 2, 12},
            {6, 1, 6},
            {6, 0, 0},
            {-3, 4, -12},
            {-3, -4, 12},
            {INT_MAX, -1, -INT_MAX},
        });
}

TEST(Number, AddToMeAndMulWithItselfDoubleAndSquare)
{
    Number sum(6);
    sum.addToMe(sum);
    EXPECT_EQ(sum.val, 12);

    Number product(6);
    product.mul(product);
    EXPECT_EQ(product.val, 36);
}

TEST(Number, AnIntStandsInForTheArgument)
{
    Number value(6);
    value.addToMe(2);
    value.mul(3);
    EXPECT_EQ(value.val, 24);
}

} // namespace
