/*
 * Checks how LibraryPaths derives a library's folder, category file and attachment folders, either
 * from the library file's path or from a folder and a name.
 */
#include "formats/LibraryPaths.h"

#include <gtest/gtest.h>

namespace kestrane {
namespace {

TEST(LibraryPaths, TheFolderIsTheFileTitleLessEveryExtension)
{
    const struct
    {
        std::string title;
        std::string folderName;
    } cases[] = {
        { "Notes.dvk", "Notes Library" },
        { "a.dvk.dvk", "a Library" },
        { "A.DVK", "A.DVK Library" },
        { "My.dvk notes.dvk", "My notes Library" },
    };
    // Every ".dvk" is removed wherever it occurs, and only in lower case: "My.dvk notes.dvk" gives
    // "My notes", while "A.DVK" is kept whole.
    for (const auto &c : cases) {
        const LibraryPaths paths = LibraryPaths::ofFile("/home/u/dvk/" + c.title);
        EXPECT_EQ(paths.fileTitle, c.title);
        EXPECT_EQ(paths.dir, "/home/u/dvk/");
        EXPECT_EQ(paths.folderName, c.folderName);
        EXPECT_EQ(paths.folder, "/home/u/dvk/" + c.folderName + "/");
        EXPECT_EQ(paths.categoryFile, "/home/u/dvk/" + c.folderName + "/category.log");
    }
}

TEST(LibraryPaths, ANamedLibraryAndItsAttachmentFolders)
{
    const LibraryPaths paths = LibraryPaths::named("/r/", "Shop");
    EXPECT_EQ(paths.file, "/r/Shop.dvk");
    EXPECT_EQ(paths.attachmentFolder("0101202412"), "/r/Shop Library/0101202412/");
    EXPECT_EQ(paths.folderItself(), "/r/Shop Library");
    // With no folder in the path, the folder it gives is relative.
    EXPECT_EQ(LibraryPaths::ofFile("Loose.dvk").folder, "Loose Library/");
}

} // namespace
} // namespace kestrane
