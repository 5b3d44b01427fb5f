/*
 * Opens the example library that the build writes into UserFiles, through a CommandSession for
 * reading with a password source over empty input. It then checks the library as a whole: its size
 * against its records, its category file, each row's title, body and category, and the single note
 * with an attachment folder holding a picture and a links file.
 */
#include "shell/CommandLine.h"

#include "CliRun.h"
#include "Files.h"
#include "categories/CategoryList.h"
#include "formats/LibraryFile.h"
#include "formats/Text.h"
#include "store/Library.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace kestrane {
namespace {
namespace fs = std::filesystem;

TEST(ExampleLibrary, IsARealLibraryWithCategoriesAndAnAttachedPicture)
{
    const fs::path example = test::userFiles() / "Example.dvk";
    ASSERT_TRUE(fs::is_regular_file(example)) << example << " is written by the build";

    CommandSession session;
    std::istringstream noPasswords;
    StreamPasswordInput passwords(noPasswords);
    session.open(example.string(), CommandSession::Access::Read, passwords);
    const Library &library = session.library();
    ASSERT_GE(library.table().size(), 4u);
    // The file holds 12400 bytes per record, up to the last record number.
    EXPECT_EQ(fs::file_size(example), size_t(library.lastRecordNumber()) * 12400);

    const std::vector<std::string> categories = categoryNamesOr(library.paths().categoryFile);
    ASSERT_GE(categories.size(), 3u);
    EXPECT_EQ(categories.front(), "All Records");

    int withFolder = 0;
    for (size_t r = 0; r < library.table().size(); ++r) {
        const RecordRow &row = library.table()[r];
        EXPECT_FALSE(row.title.empty());
        EXPECT_FALSE(library.body(int(r) + 1).empty()) << row.title;
        EXPECT_NE(std::find(categories.begin(), categories.end(), row.category), categories.end())
            << row.title;
        if (row.folderFlag == 0)
            continue;
        ++withFolder;
        const fs::path folder = fs::path(library.paths().folder) / row.folderName.view();
        EXPECT_TRUE(fs::is_regular_file(folder / "Kestrel sketch.jpg"));
        const std::string links = test::readFileBytes((folder / "Links.log").string());
        // The links file is read at fixed offsets: 16-bit values at 0, 2 and 302, and a 250-byte
        // text field at 4 that holds the link.
        ASSERT_EQ(links.size(), 600u);
        EXPECT_EQ(readInt16(links.data()), 2);
        EXPECT_EQ(readInt16(links.data() + 2), 1);
        EXPECT_EQ(loadText({ links.data() + 4, 250 }, FieldKind::Shifted), "https://kestrane.org");
        EXPECT_EQ(readInt16(links.data() + 302), 2);
    }
    EXPECT_EQ(withFolder, 1);
}

} // namespace
} // namespace kestrane
