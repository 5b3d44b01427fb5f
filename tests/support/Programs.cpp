/*
 * Runs shell commands with popen, standard error merged into the collected output, and builds
 * program lookup and CI detection on that.
 */
#include "Programs.h"

#include <cstdio>
#include <cstdlib>

namespace kestrane::test {

CommandResult run(const std::string &command)
{
    // A status of -1 with empty output is what the caller gets when popen fails.
    CommandResult result { -1, {} };
    FILE *pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe)
        return result;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe))
        result.output += buffer;
    result.status = pclose(pipe);
    return result;
}

std::string quoted(const std::string &path)
{
    return "'" + path + "'";
}

bool installed(const std::string &program)
{
    return run("command -v " + quoted(program)).status == 0;
}

bool onBuildMachine()
{
    const char *ci = std::getenv("CI");
    return ci && std::string(ci) == "true";
}

} // namespace kestrane::test
