/*
 * Checks programFolderFor, which maps a binary's folder to a program folder ending in a slash.
 * That is the given folder when it holds UserFiles, share/kestrane beside a sibling bin when that
 * holds UserFiles, and otherwise the built-in data folder.
 */
#include "state/ProgramFolder.h"

#include "BuildInfo.h"
#include "Files.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace kestrane {
namespace {

TEST(ProgramFolder, IsBesideTheBinaryInABuildTreeAndTheDataFolderWhenInstalled)
{
    test::TempDir build;
    const std::string installed = std::string(build::DATA_FOLDER) + "/";
    EXPECT_EQ(programFolderFor(build.path()), installed);

    std::filesystem::create_directory(build / "UserFiles");
    EXPECT_EQ(programFolderFor(build.path()), build.path());
    // TempDir's path ends in a slash, so dropping it checks that a path without one gives the same
    // answer.
    std::string withoutSlash = build.path();
    withoutSlash.pop_back();
    EXPECT_EQ(programFolderFor(withoutSlash), build.path());
    EXPECT_EQ(programFolderFor(""), installed);
}

TEST(ProgramFolder, AMovedInstallationFindsItsDataBesideItsBinFolder)
{
    test::TempDir prefix;
    std::filesystem::create_directories(prefix / "bin");
    std::filesystem::create_directories(prefix / "share/kestrane/UserFiles");
    EXPECT_EQ(programFolderFor(prefix / "bin"), prefix / "share/kestrane/");
}

} // namespace
} // namespace kestrane
