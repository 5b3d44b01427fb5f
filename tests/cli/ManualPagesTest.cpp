// The manual pages, read by the programs that show them: no warning from groff or man, and
// every command of the table in kestrane-cli(1) as a reader sees it.
#include "shell/ManualPages.h"
#include "shell/CommandLine.h"

#include "Files.h"
#include "Programs.h"

#include <gtest/gtest.h>

#include <string>

namespace kestrane {
namespace {

using test::quoted;
using test::run;

// Page pairs the file name that a test writes to disk with the troff text the program generates
// for that page.
struct Page
{
    const char *name;
    std::string text;
};

std::vector<Page> pages()
{
    // Both pages get the version string 9.8.7, which the command-line page test later expects to
    // see rendered as "Kestrane 9.8.7".
    return { { "kestrane.1", programManualPage("9.8.7") },
             { "kestrane-cli.1", commandLineManualPage("9.8.7") } };
}

TEST(ManualPages, GroffAndManReadThemWithoutAWarning)
{
    REQUIRE_PROGRAM("groff");
    REQUIRE_PROGRAM("man");
    test::TempDir dir;
    for (const Page &page : pages()) {
        test::writeFileBytes(dir / page.name, page.text);
        // groff -ww turns on all warnings and -z discards the formatted output; man --warnings
        // reports warnings, and -l reads the given file instead of searching the manual path.
        for (const std::string checker : { "groff -ww -man -z ", "man --warnings -l " }) {
            const test::CommandResult check
                = run(checker + quoted(dir / page.name) + " >/dev/null");
            // Standard output goes to /dev/null, so any output the run still collects comes from
            // the checker's diagnostics.
            EXPECT_EQ(check.status, 0) << checker << page.name << "\n" << check.output;
            // A page passes only if it exits 0 and also prints nothing.
            EXPECT_EQ(check.output, "") << checker << page.name;
        }
    }
}

// The page as man shows it in a UTF-8 terminal, without bold or underlining.
std::string rendered(const std::string &text)
{
    test::TempDir dir;
    test::writeFileBytes(dir / "page.1", text);
    // MANWIDTH=1000 keeps man from wrapping lines, so each usage stays on one line. The UTF-8
    // locale and -E UTF-8 keep characters such as › intact. col -b removes the backspace
    // overstrikes that make bold and underlining, and -x turns tabs into spaces.
    return run("MANWIDTH=1000 LC_ALL=C.UTF-8 man -E UTF-8 -l " + quoted(dir / "page.1")
               + " | col -bx")
        .output;
}

TEST(ManualPages, TheCommandLinePageShowsEveryCommandOfTheTable)
{
    REQUIRE_PROGRAM("man");
    const std::string page = rendered(commandLineManualPage("9.8.7"));
    for (const CommandDoc &doc : commandDocs())
        EXPECT_NE(page.find("\n       " + doc.usage + "\n"), std::string::npos) << doc.usage;
    EXPECT_NE(page.find("as File › Export does"), std::string::npos) << page;
    EXPECT_NE(page.find("prints notes: N, protected: yes"), std::string::npos) << page;
    EXPECT_NE(page.find("Kestrane 9.8.7"), std::string::npos) << page;
    // The option is expected alone on its line at the body indent.
    EXPECT_NE(page.find("       --password-stdin\n"), std::string::npos) << page;
}

TEST(ManualPages, TheProgramPageNamesItsFilesAndTheCommandLineTool)
{
    REQUIRE_PROGRAM("man");
    const std::string page = rendered(programManualPage("9.8.7"));
    EXPECT_NE(page.find("kestrane [LIBRARY]"), std::string::npos) << page;
    EXPECT_NE(page.find("$XDG_CONFIG_HOME/Orvilon/Kestrane.conf"), std::string::npos) << page;
    EXPECT_NE(page.find("kestrane-cli(1)"), std::string::npos) << page;
}

} // namespace
} // namespace kestrane
