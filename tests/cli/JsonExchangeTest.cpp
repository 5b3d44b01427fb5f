// kestrane-cli's export --json and import --json: everything a library keeps of its notes
// goes out as one JSON document and comes back the same.
#include "CliRun.h"
#include "Files.h"
#include "Libraries.h"
#include "security/LibraryPassword.h"

#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace kestrane {
namespace {
namespace fs = std::filesystem;

using Json = nlohmann::ordered_json;
using test::cli;
using test::CliRun;
using test::readFileBytes;
using test::writeFileBytes;
using ::testing::HasSubstr;

// Fixture whose tests each get their own TempDir, so paths like dir / "Lib.dvk" are fresh for
// every test and libraries never carry over from one test to the next.
class JsonExchangeTest : public ::testing::Test
{
protected:
    // Runs the command and records a failure, not an abort, when the status is not 0. It shows the
    // command word and stderr so the failing step can be seen. The run is returned so callers can
    // still check out or err.
    CliRun ok(const std::vector<std::string> &args, const std::string &input = "")
    {
        CliRun run = cli(args, input);
        EXPECT_EQ(run.status, 0) << args[0] << ": " << run.err;
        return run;
    }
    // Exports the library to dir/name as JSON and returns the file's bytes. Callers compare these
    // bytes with an earlier export, so a round trip must give the same text byte for byte, not
    // just an equal parsed value.
    std::string exported(const std::string &library, const std::string &name)
    {
        ok({ "export", library, dir / name, "--json" });
        return readFileBytes(dir / name);
    }

    test::TempDir dir;
};

TEST_F(JsonExchangeTest, TheExampleLibraryComesBackWholeFromItsDocument)
{
    // Works on a copy of the shared user files so that changes made below, such as replacing an
    // attached file with a symlink, never touch the originals. The copy holds Example.dvk and its
    // folder "Example Library".
    fs::copy(test::userFiles(), dir.path(), fs::copy_options::recursive);
    const std::string document = exported(dir / "Example.dvk", "example.json");

    // ordered_json keeps the keys in the order the export wrote them, so the checks below see the
    // document as written.
    const Json parsed = Json::parse(document);
    EXPECT_EQ(parsed["format"], "kestrane-notes");
    EXPECT_EQ(parsed["version"], 1);
    EXPECT_EQ(parsed["categories"], Json({ "Getting Started", "Ideas", "Recipes" }));
    // ASSERT rather than EXPECT, so index 0 and the loop below never read past a shorter array.
    ASSERT_EQ(parsed["notes"].size(), 6u);
    EXPECT_EQ(parsed["notes"][0]["title"], "Welcome to Kestrane");
    // The loop keeps the last note whose "folder" is not null. Notes are numbered from record 2,
    // so index n is record n + 2; for example, index 3 gives record "5", which the attachments
    // command is given later.
    const Json *withFolder = nullptr;
    std::string record;
    for (size_t n = 0; n < parsed["notes"].size(); ++n)
        if (!parsed["notes"][n]["folder"].is_null()) {
            withFolder = &parsed["notes"][n];
            record = std::to_string(n + 2);
        }
    ASSERT_NE(withFolder, nullptr);
    EXPECT_EQ((*withFolder)["files"], Json({ "Kestrel sketch.jpg", "Packing list.txt" }));
    EXPECT_EQ((*withFolder)["links"][0],
              Json({ { "kind", "web" }, { "text", "https://kestrane.org" } }));
    EXPECT_EQ((*withFolder)["links"][1]["kind"], "email");

    // The old library's folder; --files-from names it so the import can copy the attached files
    // out of it.
    const std::string old = dir / "Example Library";
    EXPECT_EQ(
        ok({ "import", dir / "example.json", dir / "Copy", "--json", "--files-from", old }).out,
        "notes: 6\n");
    // Exporting the imported copy gives the first document back unchanged: titles, bodies,
    // categories, links and file names all survived.
    EXPECT_EQ(exported(dir / "Copy.dvk", "copy.json"), document);
    // The attached file was really copied into the new library's folder of the same name, with the
    // same bytes.
    const std::string folder = (*withFolder)["folder"];
    EXPECT_EQ(readFileBytes(dir / ("Copy Library/" + folder + "/Kestrel sketch.jpg")),
              readFileBytes(old + "/" + folder + "/Kestrel sketch.jpg"));

    // Without the old folder, or where a file there is a link, the files are named.
    const CliRun bare = ok({ "import", dir / "example.json", dir / "Bare", "--json" });
    // Without --files-from the import still exits 0. It writes to stderr each attached file it did
    // not bring, as folder/name, separated by commas.
    EXPECT_EQ(bare.err,
              "kestrane-cli: attached files not brought (--files-from names the old "
              "library's folder): "
                  + folder + "/Kestrel sketch.jpg, " + folder + "/Packing list.txt\n");
    // Links come from the document, not from the folder, so the web link is kept even though no
    // file was brought.
    EXPECT_THAT(ok({ "attachments", dir / "Bare.dvk", record }).out,
                HasSubstr("web\thttps://kestrane.org"));
    // One attached file becomes a symlink to a file outside the old library. The import must
    // neither copy it nor recreate the link.
    fs::remove(old + "/" + folder + "/Packing list.txt");
    fs::create_symlink("/etc/passwd", old + "/" + folder + "/Packing list.txt");
    EXPECT_THAT(
        ok({ "import", dir / "example.json", dir / "Linked", "--json", "--files-from", old }).err,
        HasSubstr("(not in " + old + ", or links): " + folder + "/Packing list.txt\n"));
    // symlink_status is used so that a link would be found even if it could not be followed.
    // Nothing at all may stand at that path in the new library.
    EXPECT_FALSE(
        fs::exists(fs::symlink_status(dir / ("Linked Library/" + folder + "/Packing list.txt"))));
}

TEST_F(JsonExchangeTest, EveryCharacterLineBreakCategoryAndLinkIsKept)
{
    const std::string lib = dir / "Lib.dvk";
    // The title has quotes, a backslash, CJK text and a character above 0x7F, so both escaping and
    // UTF-8 are exercised.
    const std::string title = "Say \"hi\" \\ 日本語 ÿ";
    // The body has a line break, a tab, the controls 0x01, ESC and DEL, an emoji and Greek. It
    // also has "&#233;", which must stay literal text and not be read as an entity.
    const std::string body = "line 1\nTab\there \x01\x1b\x7f 😀 Ελληνικά &#233; stays";
    // A new library holds one note, record 2, so edit 2 rewrites it and it becomes notes[0] of the
    // export.
    ok({ "new", dir / "Lib" });
    ok({ "edit", lib, "2", "--title", title, "--body", body });
    ok({ "category", "add", lib, "Русь" });
    ok({ "assign", lib, "2", "Русь" });
    ok({ "link", lib, "2", "https://例え.jp/?q=\"1\"" });
    const std::string document = exported(lib, "lib.json");

    const Json note = Json::parse(document)["notes"][0];
    EXPECT_EQ(note["title"], title);
    EXPECT_EQ(note["category"], "Русь");
    EXPECT_EQ(note["links"][0]["text"], "https://例え.jp/?q=\"1\"");
    const Json shown = Json::parse(ok({ "show", lib, "2", "--json" }).out);
    std::string lines = note["body"];
    for (size_t at; (at = lines.find("\r\n")) != std::string::npos;)
        lines.erase(at, 1);
    EXPECT_EQ(lines, shown["body"]);
    // Checks that the export really uses "\r\n", so the loop above did change something.
    EXPECT_NE(note["body"].get<std::string>().find("line 1\r\nTab"), std::string::npos);

    ok({ "import", dir / "lib.json", dir / "Again", "--json" });
    EXPECT_EQ(exported(dir / "Again.dvk", "again.json"), document);
    // The plain show output of the reimported note matches the source's too, not only the JSON.
    EXPECT_EQ(ok({ "show", dir / "Again.dvk", "2" }).out, ok({ "show", lib, "2" }).out);
}

TEST_F(JsonExchangeTest, AProtectedLibrarysDocumentHoldsNoPassword)
{
    const std::string lib = dir / "Safe.dvk";
    // A library with one note titled "Plans" whose body is "secret plans".
    test::writeLibraryFile(lib, { { "Plans", "secret plans" } });
    storeLibraryPassword(lib, "Sesame", "the cave");
    // Exporting a protected library needs the password, given on stdin with its line break.
    ok({ "export", lib, dir / "safe.json", "--json", "--password-stdin" }, "Sesame\n");
    const std::string document = readFileBytes(dir / "safe.json");
    // The note's text is exported readable, yet neither the password nor the second text stored
    // with it appears anywhere in the document.
    EXPECT_THAT(document, HasSubstr("secret plans"));
    EXPECT_THAT(document, ::testing::Not(HasSubstr("Sesame")));
    EXPECT_THAT(document, ::testing::Not(HasSubstr("cave")));
    ok({ "import", dir / "safe.json", dir / "Open", "--json" });
    // The imported library comes out unprotected.
    EXPECT_EQ(Json::parse(ok({ "info", dir / "Open.dvk", "--json" }).out)["protected"], false);
}

TEST_F(JsonExchangeTest, ADocumentInAnyLayoutAndOfAnySizeIsRead)
{
    // Larger than what is read of the file at a time, so that notes cross its reads.
    Json document = { { "notes", Json::array() },
                      { "categories", { "Big" } },
                      { "version", 1 },
                      { "format", "kestrane-notes" } };
    // Each repeat of the words adds é, quotes, a line break, a tab and a backslash, so escapes and
    // multibyte characters fall across the reader's boundaries. The appended n makes every body
    // different.
    const std::string words = "é \"quoted\"\n\t\\ ";
    // 600 notes, each with at least 11000 bytes of body, and the keys in an unusual order. Titles
    // keep leading and trailing spaces.
    for (int n = 0; n < 600; ++n) {
        std::string body;
        while (body.size() < 11000)
            body += words + std::to_string(n);
        document["notes"].push_back({ { "links", Json::array() },
                                      { "body", body },
                                      { "title", "  Note " + std::to_string(n) + " " },
                                      { "category", "Big" } });
    }
    // The same data is written twice: indented by 2 and on one line. Both layouts must import to
    // the same notes.
    writeFileBytes(dir / "pretty.json", document.dump(2));
    writeFileBytes(dir / "one-line.json", document.dump());
    // Guards the premise: the one-line document must exceed 8 MiB (size_t(8) << 20 = 8388608
    // bytes) before the imports are checked.
    ASSERT_GT(document.dump().size(), size_t(8) << 20);

    EXPECT_EQ(ok({ "import", dir / "pretty.json", dir / "Pretty", "--json" }).out, "notes: 600\n");
    EXPECT_EQ(ok({ "import", dir / "one-line.json", dir / "Line", "--json" }).out, "notes: 600\n");
    const std::string again = exported(dir / "Pretty.dvk", "again.json");
    // Both imports export to the same bytes, so layout made no difference.
    EXPECT_EQ(exported(dir / "Line.dvk", "line.json"), again);
    const Json read = Json::parse(again);
    EXPECT_EQ(read["categories"], Json({ "Big" }));
    EXPECT_EQ(read["notes"][0]["title"], "  Note 0 ");
    EXPECT_EQ(read["notes"][599]["body"], document["notes"][599]["body"]);
    // A note given no folder is exported with "folder": null.
    EXPECT_EQ(read["notes"][599]["folder"], nullptr);
}

// One refused input. The name becomes the test's suffix, the text is the file's whole content, and
// the reason is a part that stderr must contain.
struct RefusedDocument
{
    const char *name;
    std::string text;
    std::string reason;
};

class RefusedDocuments : public ::testing::TestWithParam<RefusedDocument>
{
};

// Wraps a notes array in the smallest head the import accepts. For example, notesDocument("{}")
// gives {"format":"kestrane-notes","version":1,"notes":[{}]}.
std::string notesDocument(const std::string &notes)
{
    return R"({"format":"kestrane-notes","version":1,"notes":[)" + notes + "]}";
}

// One note with folder "f" and count web links, with commas only between them. For example,
// manyLinks(2) gives two links joined by one comma.
std::string manyLinks(int count)
{
    std::string links;
    for (int n = 0; n < count; ++n)
        links += std::string(n ? "," : "") + R"({"kind":"web","text":"x"})";
    return R"({"folder":"f","links":[)" + links + "]}";
}

// Every refused document exits 1, names the library that could not be made, gives the reason, and
// leaves behind neither New.dvk nor "New Library".
TEST_P(RefusedDocuments, SayWhyAndLeaveNoLibrary)
{
    test::TempDir dir;
    writeFileBytes(dir / "in.json", GetParam().text);
    const CliRun run = cli({ "import", dir / "in.json", dir / "New", "--json" });
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.err, HasSubstr("The library New.dvk could not be created."));
    EXPECT_THAT(run.err, HasSubstr(GetParam().reason));
    EXPECT_FALSE(fs::exists(dir / "New.dvk"));
    EXPECT_FALSE(fs::exists(dir / "New Library"));
}

// The lambda names each case after its name field. CutShort's substr(0, 60) cuts the document
// before its closing "]}", leaving the title's string open. NestedOverAndOver opens 200000 arrays
// and never closes them, and still fails with an ordinary message. The two title cases show the 60
// limit is counted as stored, not as typed characters.
INSTANTIATE_TEST_SUITE_P(
    JsonExchange, RefusedDocuments,
    ::testing::Values(
        RefusedDocument {
            "NotJson", "notes",
            "The file is not a Kestrane notes document: it does not begin with '{' (at byte 0)" },
        RefusedDocument { "AnotherFormat", R"({"format":"other","notes":[]})",
                          "\"format\" is not \"kestrane-notes\"" },
        RefusedDocument { "NoFormat", R"({"notes":[]})", "it has no \"format\"" },
        RefusedDocument { "NewerVersion", R"({"format":"kestrane-notes","version":2})",
                          "version 2 of the document is not one this program reads" },
        RefusedDocument { "UnknownField", notesDocument(R"({"colour":"red"})"),
                          "note 1: \"colour\" is not a field of a note" },
        RefusedDocument { "NumberForATitle", notesDocument(R"({},{"title":5})"),
                          "note 2: a value of the wrong kind" },
        RefusedDocument { "CutShort", notesDocument(R"({"title":"a)").substr(0, 60),
                          "note 1: Missing a closing quotation mark in string." },
        RefusedDocument { "TextAfterTheEnd", notesDocument("") + "{}",
                          "text follows the document's end" },
        RefusedDocument { "LongTitle",
                          notesDocument(R"({"title":")" + std::string(61, 'x') + "\"}"),
                          "Note 1 of the document: its title takes 61 characters as stored; it "
                          "holds 60." },
        RefusedDocument { "EightChineseCharactersAreSixtyFourStored",
                          notesDocument(R"({"title":"日本語日本語日本"})"),
                          "its title takes 64 characters as stored; it holds 60." },
        RefusedDocument { "NotUtf8", notesDocument("{\"body\":\"caf\xE9\"}"),
                          "its body is not UTF-8" },
        RefusedDocument { "FolderOutsideTheLibrary", notesDocument(R"({"folder":".."})"),
                          "\"..\" cannot be the name of its attachment folder" },
        RefusedDocument { "FileOutsideItsFolder",
                          notesDocument(R"({"folder":"f","files":["../../x"]})"),
                          "\"../../x\" cannot be the name of an attached file" },
        RefusedDocument { "FilesWithoutAFolder", notesDocument(R"({"files":["a.txt"]})"),
                          "it names attached files but no folder" },
        RefusedDocument { "NestedOverAndOver",
                          notesDocument(R"({"files":)" + std::string(200000, '[')),
                          "note 1: a value of the wrong kind" },
        RefusedDocument { "NotesTwice", R"({"format":"kestrane-notes","notes":[],"notes":[]})",
                          "\"notes\" is given twice" },
        RefusedDocument { "HiddenFile", notesDocument(R"({"folder":"f","files":[".a-copy"]})"),
                          "\".a-copy\" cannot be the name of an attached file" },
        RefusedDocument { "LongCategoryName",
                          R"({"format":"kestrane-notes","categories":[")" + std::string(31, 'c')
                              + R"("],"notes":[{}]})",
                          "longer than a category's name" },
        RefusedDocument { "MoreLinksThanANoteHolds", notesDocument(manyLinks(32768)),
                          "it has more links than a note holds" },
        RefusedDocument { "UnknownLinkKind",
                          notesDocument(R"({"folder":"f","links":[{"kind":"ftp","text":"x"}]})"),
                          "a link's kind is \"web\" or \"email\"" }),
    [](const auto &info) { return std::string(info.param.name); });

// Option clashes are usage errors and exit 2, while documents that cannot be used exit 1.
TEST(JsonExchange, OptionsThatDoNotGoTogetherAreRefused)
{
    test::TempDir dir;
    // A tab-separated rows file with a CRLF. Imported without --json, it makes --files-from a
    // usage error.
    writeFileBytes(dir / "rows.txt", "A\tb\r\n");
    const CliRun tab = cli({ "import", dir / "rows.txt", dir / "New", "--files-from", dir.path() });
    EXPECT_EQ(tab.status, 2);
    EXPECT_THAT(tab.err, HasSubstr("--files-from goes with --json"));
    EXPECT_EQ(cli({ "export", dir / "Any.dvk", dir / "out", "--utf8", "--json" }).status, 2);
    // A JSON document makes a new library whole; one that exists is left as it is.
    writeFileBytes(dir / "in.json", R"({"format":"kestrane-notes","notes":[]})");
    ASSERT_EQ(cli({ "new", dir / "Old" }).status, 0);
    // The existing library's bytes are saved to show that neither refused import below changes
    // them.
    const std::string old = readFileBytes(dir / "Old.dvk");
    // --replace cannot go with --json, since a JSON import only makes a new library.
    EXPECT_EQ(cli({ "import", dir / "in.json", dir / "Old", "--json", "--replace" }).status, 2);
    test::expectFailure(cli({ "import", dir / "in.json", dir / "Old", "--json" }), 1,
                        dir / "Old.dvk exists already");
    EXPECT_EQ(readFileBytes(dir / "Old.dvk"), old);
    // A --files-from folder that does not exist fails with status 1, and no New.dvk is left
    // behind.
    test::expectFailure(
        cli({ "import", dir / "rows.txt", dir / "New", "--json", "--files-from", dir / "none" }), 1,
        "no folder " + dir / "none");
    EXPECT_FALSE(fs::exists(dir / "New.dvk"));
}

} // namespace
} // namespace kestrane
