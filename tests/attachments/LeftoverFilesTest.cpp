// What a write killed half-way leaves beside a file (its journal, a new file not yet
// renamed over it, a copy) never shows where the program lists files: the Open dialog's
// libraries and a note's attached files.
#include "AttachmentFixture.h"
#include "attachments/Links.h"
#include "formats/Durable.h"
#include "formats/Journal.h"
#include "formats/LinksFile.h"
#include "store/LibraryHeader.h"

#include <filesystem>
#include <fnmatch.h>
#include <sys/stat.h>

namespace kestrane::test {
namespace {
namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// A sealed journal for the file (as a writer killed after sealing it leaves), a new file
// beside it and a copy.
void leaveKilledWrites(const std::string &file, int slotLength)
{
    struct stat st
    {
    };
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    JournalWriter journal(file, slotLength, st.st_ino);
    journal.append(1, std::string(size_t(slotLength), 'x').data());
    journal.seal();
    for (const char *suffix : { "-new", "-copy" })
        writeFileBytes(hiddenSibling(file, suffix), "half");
}

// The names in a folder that a file dialog lists for the pattern: it hides dot files.
Names listedFor(const std::string &folder, const std::string &pattern)
{
    Names names;
    for (const auto &entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.front() != '.' && ::fnmatch(pattern.c_str(), name.c_str(), 0) == 0)
            names.push_back(name);
    }
    return names;
}

class LeftoverFilesTest : public AttachmentTest
{
};

TEST_F(LeftoverFilesTest, NeverShowAsLibrariesOrAttachedFiles)
{
    open({ { "Alpha", "a" } });
    const std::string folder = giveFolder("Alpha");
    ASSERT_FALSE(appendLink(folder, WebLink, "one.example"));
    writeFileBytes(folder + "kept.txt", "kept");
    leaveKilledWrites(path, RECORD_LENGTH);
    leaveKilledWrites(folder + LINKS_FILE_NAME, LINK_RECORD_LENGTH);

    const std::string filter = KESTRANE_FILE_FILTER;
    const std::string pattern = filter.substr(filter.rfind('|') + 1);
    EXPECT_EQ(listedFor(fs::path(path).parent_path().string(), pattern), Names { "Notes.dvk" });
    EXPECT_EQ(listAttachedFiles(folder), Names { "kept.txt" });
}

} // namespace
} // namespace kestrane::test
