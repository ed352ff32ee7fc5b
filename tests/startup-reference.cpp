// SPDX-License-Identifier: MIT

// What the start-up budget measures final-value against: the same line as one string
// through std::cout, compiled and linked as final-value is. The C library's and the
// C++ library's start-up are in both, so what is left is final-value's own.
#include <iostream>

int main()
{
    std::cout << "The final value of 6 times 2 is 6" << std::endl;
}
