// The commands as the help, the help page and the README show them: all from the table the
// command line runs, so a command cannot be missing from any of them.
#include "shell/CommandDocs.h"
#include "CliRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace kestrane {
namespace {

using test::cli;

// Reads a whole source-tree file, from KESTRANE_SOURCE_DIR when it is set and otherwise relative
// to the working folder. A file that cannot be opened gives an empty string, which the caller
// asserts against.
std::string sourceFile(const std::string &name)
{
    const char *dir = std::getenv("KESTRANE_SOURCE_DIR");
    std::ifstream in((dir ? std::string(dir) + "/" : std::string()) + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// withCommandTable rewrites the text between its markers from the program's table. Each document
// must already equal that rewrite, so running it would change nothing.
TEST(CommandDocs, TheHelpPageAndTheReadmeShowTheProgramsOwnTable)
{
    const struct
    {
        const char *file;
        DocFlavour flavour;
    } documents[] = { { "resources/AppHelp/Default.htm", DocFlavour::Html },
                      { "README.md", DocFlavour::Markdown } };
    for (const auto &document : documents) {
        const std::string text = sourceFile(document.file);
        // An empty text means the file was not found, and comparing it would prove nothing.
        ASSERT_FALSE(text.empty()) << document.file;
        // The whole documents are long: only the file is named when they differ.
        EXPECT_TRUE(withCommandTable(text, document.flavour) == text)
            << document.file << " differs from kestrane-cli's table: make command-docs";
    }
}

TEST(CommandDocs, EveryCommandIsInTheHelpWithWhatItDoes)
{
    // The leading newline and the trailing blank make each match a whole command word at the start
    // of a usage line, so "category" is not satisfied by "categories".
    const std::string help = cli({ "help" }).out;
    for (const char *command :
         { "new",        "info",   "list",  "show",        "add",    "delete", "search",
           "categories", "attach", "link",  "attachments", "detach", "unlink", "password",
           "export",     "import", "merge", "category",    "assign", "edit" })
        EXPECT_NE(help.find(std::string("\n  kestrane-cli ") + command + " "), std::string::npos)
            << command;
    // The usage line and its description, indented by six, must follow each other directly.
    EXPECT_NE(help.find("  kestrane-cli detach LIB RECORD FILE\n"
                        "      deletes an attached file\n"),
              std::string::npos)
        << help;
}

TEST(CommandDocs, TablesShowCodeAndKeepBarsAndBracketsAsText)
{
    const std::string html = commandTable(DocFlavour::Html);
    EXPECT_NE(html.find("<tr><td><code>category add LIB NAME | rename LIB OLD NEW | delete LIB "
                        "NAME</code></td>"),
              std::string::npos);
    EXPECT_NE(html.find("prints <code>notes: N</code>"), std::string::npos);
    const std::string markdown = commandTable(DocFlavour::Markdown);
    EXPECT_NE(markdown.find("| `link LIB RECORD (URL \\| --email ADDRESS)` | adds a web link"),
              std::string::npos);
    // Text without the markers has nowhere to place the table, so the call throws instead of
    // returning the text unchanged.
    EXPECT_THROW(withCommandTable("no markers here", DocFlavour::Html), std::runtime_error);
}

} // namespace
} // namespace kestrane
