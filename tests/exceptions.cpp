// SPDX-License-Identifier: MIT

// Throws and catches in a program linked as final-value is, so that a link which
// leaves the unwinder unable to find a frame fails here rather than at some user's
// first exception. Configure runs it too, to decide how the release links.
// Exit status: 0 when every exception was caught where it should be.

#include <array>
#include <iostream>
#include <stdexcept>
#include <string>

namespace {

class CountsCleanup {
public:
    explicit CountsCleanup(int& cleanups) : count(cleanups) {}
    CountsCleanup(const CountsCleanup&) = delete;
    CountsCleanup(CountsCleanup&&) = delete;
    CountsCleanup& operator=(const CountsCleanup&) = delete;
    CountsCleanup& operator=(CountsCleanup&&) = delete;
    ~CountsCleanup() { ++count; }

private:
    int& count;
};

// noinline keeps real frames, each with a destructor to run, between throw and catch.
[[gnu::noinline]] void throwFromInnerFrame(int& cleanups)
{
    const CountsCleanup cleanup(cleanups);
    throw std::runtime_error("from the program");
}

[[gnu::noinline]] void callThroughOuterFrame(int& cleanups)
{
    const CountsCleanup cleanup(cleanups);
    throwFromInnerFrame(cleanups);
}

bool catchesOwnException()
{
    int cleanups = 0;
    try {
        callThroughOuterFrame(cleanups);
    } catch (const std::runtime_error& error) {
        return std::string(error.what()) == "from the program" && cleanups == 2;
    }
    return false;
}

// Thrown from inside the C++ library, whose frames are unwound as well.
bool catchesLibraryException(std::string::size_type past_the_end)
{
    try {
        const std::string empty;
        return empty.at(past_the_end) == '\0';
    } catch (const std::out_of_range&) {
        return true;
    }
}

bool catchesRethrown()
{
    try {
        try {
            throw std::logic_error("rethrown");
        } catch (const std::logic_error&) {
            throw;
        }
    } catch (const std::logic_error& error) {
        return std::string(error.what()) == "rethrown";
    }
    return false;
}

struct Case {
    const char* name;
    bool passed;
};

} // namespace

// The argument count is an index that the compiler cannot see through.
int main(int argc, char* /*argv*/[])
{
    const std::array cases {
        Case {"an exception thrown by the program through frames with destructors", catchesOwnException()},
        Case {"an exception thrown by the C++ library",
            catchesLibraryException(static_cast<std::string::size_type>(argc))},
        Case {"an exception rethrown from a handler", catchesRethrown()},
    };
    bool all_passed = true;
    for (const Case& each : cases) {
        std::cout << (each.passed ? "ok   " : "FAIL ") << each.name << '\n';
        all_passed = all_passed && each.passed;
    }
    return all_passed ? 0 : 1;
}
