/*
 * Tests the tab-delimited export. A fixture opens a fresh library, and exportTo queues one
 * save-dialog answer before calling exportTabDelimited, so each test sees what the dialog was
 * asked, what the prompter showed and which bytes reached the file. The tests cover row order,
 * line-break flattening, the two encodings, cancelling, confirming a replace, failed writes that
 * keep the old file, and a round trip through import.
 */
#include "exchange/Export.h"
#include "Libraries.h"
#include "exchange/Import.h"
#include "formats/LibraryFile.h"
#include "shell/Exchange.h"
#include "store/NoteBodies.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace kestrane;
using namespace kestrane::test;
namespace fs = std::filesystem;

namespace {

class Export : public ::testing::Test
{
protected:
    void open(const std::vector<NoteSpec> &notes) { openNewLibrary(t, "Lib", notes); }
    // Pushing the path into saveAnswers stands in for the user choosing it in the save dialog;
    // calling exportTabDelimited without a queued answer acts as a cancel.
    bool exportTo(const std::string &path)
    {
        t.files.saveAnswers.push_back(path);
        return exportTabDelimited(t.ctx);
    }

    TestSession t;
    std::string out = t.dir / "out.txt";
};

} // namespace

TEST_F(Export, WritesTableOrderOneLineANote)
{
    open({ { "B", "two" }, { "A", "first\r\nsecond" } });
    ASSERT_TRUE(exportTo(out));
    // Rows follow title order, not file order: "A" comes first although written second. Its CRLF
    // body comes out as two spaces, so each note stays on one CRLF-ended line.
    EXPECT_EQ(readFileBytes(out), "A\tfirst  second\r\nB\ttwo\r\n");
    ASSERT_EQ(t.files.requests.size(), 1u);
    EXPECT_EQ(t.files.requests[0].title, "");
    EXPECT_EQ(t.files.requests[0].filter, "Tab delimited text files (*.txt)|*.txt");
    EXPECT_EQ(t.files.requests[0].fileName, "Lib.txt");
    // The dialog starts in the session's root folder and proposes the library name with a .txt
    // extension.
    EXPECT_EQ(t.files.requests[0].initialFolder, t.root());
    EXPECT_TRUE(t.prompter.shown.empty());
}

TEST_F(Export, ANameWithoutExtensionGetsTxt)
{
    open({ { "A", "a" } });
    ASSERT_TRUE(exportTo(t.dir / "notes"));
    EXPECT_EQ(readFileBytes(t.dir / "notes.txt"), "A\ta\r\n");
    // The .txt is added to the chosen name itself, so no extensionless file is created as well.
    EXPECT_FALSE(fs::exists(t.dir / "notes"));
    ASSERT_TRUE(exportTo(t.dir / "notes.csv"));
    EXPECT_TRUE(fs::exists(t.dir / "notes.csv")) << "an extension given is kept";
}

TEST_F(Export, WritesWindows1252OrUtf8)
{
    open({ { "Caf\xE9", "\x80 5" } });
    ASSERT_TRUE(exportTo(out));
    // By default the exported bytes equal the stored bytes, which the test name calls
    // Windows-1252; asking for Utf8 rewrites the same characters as multibyte UTF-8.
    EXPECT_EQ(readFileBytes(out), "Caf\xE9\t\x80 5\r\n");
    writeExportFile(t.library, out, ExportEncoding::Utf8);
    EXPECT_EQ(readFileBytes(out), "Caf\xC3\xA9\t\xE2\x82\xAC 5\r\n");
}

TEST_F(Export, OfALibraryWithoutNotesIsEmpty)
{
    open({});
    ASSERT_TRUE(exportTo(out));
    EXPECT_TRUE(fs::exists(out));
    EXPECT_EQ(readFileBytes(out), "");
}

TEST_F(Export, CancelledWritesNothing)
{
    open({ { "A" } });
    // No save answer is queued here, so the dialog returns nothing and no file appears.
    EXPECT_FALSE(exportTabDelimited(t.ctx));
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(Export, AsksBeforeReplacingAFile)
{
    open({ { "A", "one" } });
    writeFileBytes(out, "kept");
    t.prompter.answers.push_back(Answer::No);
    // Answering No to the replace question returns false and leaves the old contents in place; the
    // second run, answered Yes, overwrites them.
    EXPECT_FALSE(exportTo(out));
    ASSERT_EQ(t.prompter.shown.size(), 1u);
    EXPECT_EQ(t.prompter.shown[0].text, "out.txt already exists.\nDo you want to replace it?");
    EXPECT_EQ(t.prompter.shown[0].buttons, Buttons::YesNo);
    EXPECT_EQ(readFileBytes(out), "kept");
    t.prompter.answers.push_back(Answer::Yes);
    EXPECT_TRUE(exportTo(out));
    EXPECT_EQ(readFileBytes(out), "A\tone\r\n");
}

TEST_F(Export, ThatFailsSaysSoAndKeepsTheFileItWouldReplace)
{
    open({ { "A", std::string(5000, 'x') } });
    writeFileBytes(out, "kept");
    t.prompter.answers.push_back(Answer::Yes);
    {
        // The limit holds only inside this block, so the 5000-byte body cannot be written, but
        // later reads are unaffected.
        FileSizeLimit limit(1000);
        EXPECT_FALSE(exportTo(out));
    }
    // Two messages: the replace question answered Yes, then the write error.
    ASSERT_EQ(t.prompter.shown.size(), 2u);
    EXPECT_EQ(t.prompter.shown[1].text, "Please verify the file is not in use by another program.");
    EXPECT_EQ(t.prompter.shown[1].caption, "Error!");
    EXPECT_EQ(readFileBytes(out), "kept");
    // No dot-named file may be left in the folder after the failed write.
    for (const auto &entry : fs::directory_iterator(t.dir.path()))
        EXPECT_NE(entry.path().filename().string()[0], '.') << "a hidden file is left beside it";
}

TEST_F(Export, IntoAMissingFolderSaysSo)
{
    open({ { "A" } });
    // A path whose folder does not exist fails with the same in-use message as a failed write.
    EXPECT_FALSE(exportTo(t.dir / "missing/out.txt"));
    ASSERT_EQ(t.prompter.shown.size(), 1u);
    EXPECT_EQ(t.prompter.shown[0].text, "Please verify the file is not in use by another program.");
}

TEST_F(Export, ThenImportGivesBackTitlesAndBodies)
{
    open({ { "B", "two" }, { "A", "first\r\nsecond" }, { "C" } });
    ASSERT_TRUE(exportTo(out));
    t.files.openAnswers.push_back(out);
    ASSERT_TRUE(importTabFileAsLibrary(t.ctx, "Again"));
    const RecordTable &table = t.library.table();
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0].title, "A");
    // Imported notes take records 2 onward in the file's row order, which is title order. The body
    // read back keeps the two spaces that stood for the line break.
    EXPECT_EQ(t.library.body(1), "first  second");
    EXPECT_EQ(table[1].title, "B");
    EXPECT_EQ(t.library.body(2), "two");
    EXPECT_EQ(table[2].title, "C");
    EXPECT_EQ(t.library.body(3), "");
}

TEST_F(Export, OfManyNotesKeepsTableOrderAcrossBlocks)
{
    // Written in reverse: the table's title order is not the file's.
    std::vector<NoteSpec> notes;
    std::string expected;
    // k runs from 999 down to 0, so titles N10999 to N10000 are written in descending order, while
    // the expected text lists them ascending.
    for (int k = 1000; k-- > 0;)
        notes.push_back({ "N" + std::to_string(10000 + k), "body\r\n" + std::to_string(k) });
    for (int k = 0; k < 1000; ++k)
        expected += "N" + std::to_string(10000 + k) + "\tbody  " + std::to_string(k) + "\r\n";
    open(notes);
    ASSERT_TRUE(exportTo(out));
    EXPECT_EQ(readFileBytes(out), expected);
}

TEST_F(Export, OfALibraryChangedUnseenSaysSoAndKeepsTheFileItWouldReplace)
{
    std::vector<NoteSpec> notes;
    for (int k = 0; k < 300; ++k)
        notes.push_back({ "N" + std::to_string(1000 + k), "body" });
    open(notes);
    writeFileBytes(out, "kept");
    // Another program changes record 250's title and leaves the file's time as it was, so
    // only reading that record shows the change, on one of the export's threads.
    const std::string path = t.library.paths().file;
    const auto modified = fs::last_write_time(path);
    std::string bytes = readFileBytes(path);
    // Records are numbered from 1, so byte offset 249 * RECORD_LENGTH starts record 250. Flipping
    // the lowest bit of its first title byte changes the title without changing the file's size.
    bytes[size_t(249) * RECORD_LENGTH + OFFSET_TITLE] ^= 1;
    writeFileBytes(path, bytes);
    // Putting back the old modification time means only reading the record reveals the change.
    fs::last_write_time(path, modified);
    t.prompter.answers.push_back(Answer::Yes);
    EXPECT_FALSE(exportTo(out));
    ASSERT_EQ(t.prompter.shown.size(), 2u);
    EXPECT_EQ(t.prompter.shown[1].text, "Please verify the file is not in use by another program.");
    EXPECT_EQ(readFileBytes(out), "kept");
}
