// The Debian package's records agree with the build: its version is the project's, and its
// copyright file carries the licence at the root.
#include "BuildInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace kestrane {
namespace {

std::string sourceText(const std::string &name)
{
    const char *dir = std::getenv("KESTRANE_SOURCE_DIR");
    std::ifstream in((dir ? std::string(dir) + "/" : std::string()) + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(DebianPackage, ChangelogVersionIsTheProjectVersion)
{
    const std::string changelog = sourceText("debian/changelog");
    EXPECT_TRUE(changelog.starts_with("kestrane (" + std::string(build::VERSION) + ") "))
        << changelog.substr(0, changelog.find('\n'));
}

TEST(DebianPackage, CopyrightHoldsTheLicenceText)
{
    const std::string licence = sourceText("LICENSE");
    ASSERT_TRUE(licence.starts_with("MIT License\n\nCopyright © the Kestrane developers\n\n"));
    // The copyright format indents the text by one blank and marks empty lines with a dot.
    std::string indented;
    std::istringstream lines(licence.substr(licence.find("Permission")));
    for (std::string line; std::getline(lines, line);)
        indented += line.empty() ? " .\n" : " " + line + "\n";
    const std::string copyright = sourceText("debian/copyright");
    EXPECT_NE(copyright.find("Copyright: 2026 the Kestrane developers\nLicense: Expat\n"),
              std::string::npos);
    EXPECT_TRUE(copyright.ends_with("License: Expat\n" + indented)) << copyright;
}

} // namespace
} // namespace kestrane
