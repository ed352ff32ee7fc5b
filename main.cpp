// SPDX-License-Identifier: MIT

#include <cstdio>
#include <iostream>

class Number {
public:
    int val;

    // Implicit on purpose: an int converts to a Number wherever one is expected.
    Number(int value) : val(value) {}

    void addToMe(Number other) { val += other.val; }
    void mul(Number other) { val *= other.val; }
};

int main()
{
    const Number A(6);
    const Number B(2);

    std::cout << "The final value of " << A.val << " times " << B.val << " is " << A.val << std::endl;

    // A line that never reached its reader is a failure, as in coreutils;
    // errno still holds the reason the flush failed.
    if (!std::cout) {
        std::perror("final-value: write error");
        return 1;
    }
    return 0;
}
