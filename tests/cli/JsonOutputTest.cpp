// --json on the commands that print data: each prints one JSON document that a JSON reader
// parses back to the texts the note holds, whatever characters they are.
#include "shell/CommandLine.h"

#include "CliRun.h"
#include "Files.h"
#include "Libraries.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace kestrane {
namespace {

using Json = nlohmann::json;
using test::cli;
using test::CliRun;

// Quotes, a backslash, a tab, C0 and C1 controls, DEL, and characters beyond ASCII.
const std::string kTitle = "Say \"hi\" \\ now\tthen \x1b[31m red \x7f é€";
const std::string kBody = "line \"one\"\nline\ttwo \\ \x01\x1b]0;x\x07 \xc2\x9d end ü";
const std::string kCategory = "Ünïcode \"q\" \\";

class JsonOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(cli({ "new", dir / "Jsön" }).status, 0);
        library = dir / "Jsön.dvk";
        ASSERT_EQ(cli({ "category", "add", library, kCategory }).status, 0);
        const CliRun added = cli({ "add", library, kTitle, kBody, "--category", kCategory });
        ASSERT_EQ(added.out, "3\n") << added.err;
    }

    // Runs the command with --json: one document on one line, no control character but
    // the closing line break, and no C1 control written as UTF-8.
    Json json(std::vector<std::string> args)
    {
        args.push_back("--json");
        const CliRun run = cli(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_TRUE(run.out.ends_with("\n")) << run.out;
        const std::string document = run.out.substr(0, run.out.size() - 1);
        for (size_t i = 0; i < document.size(); ++i) {
            const auto c = static_cast<unsigned char>(document[i]);
            EXPECT_FALSE(c < 0x20 || c == 0x7F) << args[0] << " byte " << i;
            if (c == 0xC2 && i + 1 < document.size()) {
                EXPECT_GE(static_cast<unsigned char>(document[i + 1]), 0xA0) << args[0];
            }
        }
        return Json::parse(run.out);
    }

    test::TempDir dir;
    std::string library;
};

TEST_F(JsonOutputTest, EachCommandGivesTheSameDataAsItsPlainOutput)
{
    EXPECT_EQ(json({ "info", library }),
              Json({ { "notes", 2 }, { "protected", false }, { "damaged", false } }));
    const Json listing = Json::array({ { { "record", 2 }, { "title", "Enter Subject Title" } },
                                       { { "record", 3 }, { "title", kTitle } } });
    EXPECT_EQ(json({ "list", library }), listing);
    EXPECT_EQ(json({ "search", library, "\"hi\"" }), Json::array({ listing[1] }));
    EXPECT_EQ(json({ "search", library, "nothing like it" }), Json::array());
    EXPECT_EQ(json({ "categories", library }), Json::array({ "All Records", kCategory }));
    EXPECT_EQ(json({ "show", library, "3" }),
              Json({ { "record", 3 },
                     { "title", kTitle },
                     { "category", kCategory },
                     { "body", kBody },
                     { "folder", nullptr } }));
    EXPECT_EQ(json({ "attachments", library, "3" }), Json::array());
}

TEST_F(JsonOutputTest, AttachmentsAndTheNotesFolderAreNamed)
{
    test::writeFileBytes(dir / "Bé \"x\".txt", "b");
    ASSERT_EQ(cli({ "attach", library, "3", dir / "Bé \"x\".txt" }).status, 0);
    ASSERT_EQ(cli({ "link", library, "3", "https://example.org/a\\b" }).status, 0);
    ASSERT_EQ(cli({ "link", library, "3", "--email", "ann@example.org" }).status, 0);
    EXPECT_EQ(json({ "attachments", library, "3" }),
              Json::array({ { { "kind", "file" }, { "text", "Bé \"x\".txt" } },
                            { { "kind", "web" }, { "text", "https://example.org/a\\b" } },
                            { { "kind", "email" }, { "text", "ann@example.org" } } }));
    const Json note = json({ "show", library, "3" });
    ASSERT_TRUE(note["folder"].is_string()) << note;
    EXPECT_TRUE(
        std::filesystem::is_directory(dir / ("Jsön Library/" + note["folder"].get<std::string>())));
}

TEST_F(JsonOutputTest, ALargeListingIsOneDocument)
{
    // Enough notes that the listing is written in more than one block.
    std::vector<test::NoteSpec> notes;
    for (int i = 0; i < 2000; ++i)
        notes.push_back({ "Note " + std::to_string(10000 + i) + " \\\"" + std::string(40, 'x') });
    const std::string large = test::writeLibrary(dir.path(), "Large", notes);
    const Json listing = json({ "list", large });
    ASSERT_EQ(listing.size(), notes.size());
    for (size_t i = 0; i < notes.size(); ++i)
        EXPECT_EQ(listing[i], Json({ { "record", i + 2 }, { "title", notes[i].title } })) << i;
}

} // namespace
} // namespace kestrane
