#pragma once
// Runs kestrane-cli's commands in the test process and keeps what they wrote.
#include "shell/CommandLine.h"

#include <sstream>
#include <string>
#include <vector>

namespace kestrane::test {

struct CliRun
{
    int status;
    std::string out;
    std::string err;
};

inline CliRun cli(const std::vector<std::string> &args)
{
    std::ostringstream out, err;
    const int status = runCommandLine(args, out, err);
    return { status, out.str(), err.str() };
}

} // namespace kestrane::test
