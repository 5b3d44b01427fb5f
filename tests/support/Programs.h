#pragma once
// Other programs run from a test: the desktop's validators, groff, bash.
#include <gtest/gtest.h>

#include <string>

namespace kestrane::test {

struct CommandResult
{
    int status;
    std::string output;
};

// Runs a shell command with its standard error joined to its output.
CommandResult run(const std::string &command);

// A path in single quotes for the shell (the test's own paths hold no quote).
std::string quoted(const std::string &path);

// Whether the program is on the PATH.
bool installed(const std::string &program);

// A build machine says so with CI=true. There a missing program fails the test: a skipped
// check would let the files go unchecked with every test passing.
bool onBuildMachine();

} // namespace kestrane::test

// Skips the test when `program` is missing, or fails it on a build machine.
#define REQUIRE_PROGRAM(program)                                                                   \
    do {                                                                                           \
        if (!kestrane::test::installed(program)) {                                                 \
            if (kestrane::test::onBuildMachine())                                                  \
                FAIL() << program << " is not installed, and CI=true asks for every check";        \
            GTEST_SKIP() << program << " is not installed";                                        \
        }                                                                                          \
    } while (false)
