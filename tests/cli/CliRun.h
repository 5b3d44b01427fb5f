#pragma once
// Runs kestrane-cli's commands in the test process, with standard input from a text, and
// keeps what they wrote.
#include "shell/CommandLine.h"

#include <filesystem>
#include <gtest/gtest.h>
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

inline CliRun cli(const std::vector<std::string> &args, const std::string &input = "")
{
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = runCommandLine(args, in, out, err);
    return { status, out.str(), err.str() };
}

// The folder of the example library the build writes beside the programs:
// <build>/UserFiles.
inline std::filesystem::path userFiles()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path()
        / "UserFiles";
}

// A failure is told in one line on stderr and nothing on stdout.
inline void expectFailure(const CliRun &run, int status, const std::string &message)
{
    EXPECT_EQ(run.status, status) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "kestrane-cli: " + message + "\n");
}

} // namespace kestrane::test
