// The bash completion file, sourced into bash with bash-completion as an interactive shell
// sources it, and asked what it offers for command lines typed so far.
#include "shell/CommandLine.h"

#include "Files.h"
#include "Programs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace kestrane {
namespace {

using test::quoted;
using test::run;

// This is the bash-completion library the script sources. SetUp skips the tests when it is absent.
constexpr const char *kBashCompletion = "/usr/share/bash-completion/bash_completion";

std::string completionFile()
{
    const char *dir = std::getenv("KESTRANE_SOURCE_DIR");
    return (dir ? std::string(dir) + "/" : std::string()) + "resources/completion/kestrane-cli";
}

// A word for the script, in single quotes.
std::string shellWord(const std::string &word)
{
    // Each single quote closes the quote, is escaped and reopens it: it's becomes 'it'\''s', so
    // any word reaches bash unchanged.
    std::string out = "'";
    for (char c : word)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// What the completion offers for each line (the words typed so far after "kestrane-cli",
// the last one being completed), sorted and joined by "|", one answer per line; run in
// the folder given, with the kestrane-cli of this build first on the PATH.
std::vector<std::string> completions(const std::string &folder,
                                     const std::vector<std::vector<std::string>> &lines)
{
    // The script sources both files and puts this build's kestrane-cli first on PATH, so the
    // completion's own calls reach the tested program. It also defines ask, which fills
    // COMP_WORDS, COMP_CWORD, COMP_LINE and COMP_POINT as readline would and calls _kestrane_cli
    // directly.
    std::string script = "source " + quoted(kBashCompletion) + "\nsource "
        + quoted(completionFile())
        + "\ncompopt() { :; }\n" // only readline's own completion may call it
          "PATH="
        + quoted(std::filesystem::path(KESTRANE_CLI).parent_path().string()) + ":$PATH\ncd "
        + quoted(folder)
        + "\nask() {\n"
          "  COMP_WORDS=(kestrane-cli \"$@\"); COMP_CWORD=$#\n"
          "  COMP_LINE=\"${COMP_WORDS[*]}\"; COMP_POINT=${#COMP_LINE}; COMPREPLY=()\n"
          "  _kestrane_cli kestrane-cli \"${COMP_WORDS[-1]}\" \"${COMP_WORDS[-2]}\"\n"
          "  printf '%s\\n' \"${COMPREPLY[@]}\" | LC_ALL=C sort | paste -sd '|'\n"
          "}\n";
    for (const auto &line : lines) {
        script += "ask";
        for (const std::string &word : line)
            script += " " + shellWord(word);
        script += "\n";
    }
    // The script lies in the folder that is completed in, which is why complete.sh is among the
    // files offered for export below.
    test::writeFileBytes(folder + "complete.sh", script);
    const test::CommandResult result = run("bash " + quoted(folder + "complete.sh"));
    EXPECT_EQ(result.status, 0) << result.output;
    std::vector<std::string> answers;
    std::istringstream out(result.output);
    for (std::string answer; std::getline(out, answer);)
        answers.push_back(answer);
    // With no replies, printf still prints one empty line, so every ask yields exactly one output
    // line, empty when nothing is offered. LC_ALL=C keeps the sort order independent of the
    // locale.
    EXPECT_EQ(answers.size(), lines.size()) << result.output;
    return answers;
}

class CompletionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Outside CI a missing bash-completion only skips the test; onBuildMachine turns it into a
        // failure.
        if (!std::filesystem::exists(kBashCompletion)) {
            if (test::onBuildMachine())
                FAIL() << "bash-completion is not installed, and CI=true asks for every check";
            GTEST_SKIP() << "bash-completion is not installed";
        }
    }

    test::TempDir dir;
};

TEST_F(CompletionTest, CommandsFilesOptionsAndCategories)
{
    // This makes Trips.dvk with its Trips Library folder, a category with a blank in its name, a
    // subfolder and a plain file to complete against.
    ASSERT_EQ(test::run("cd " + quoted(dir.path()) + " && " + KESTRANE_CLI + " new Trips && "
                        + KESTRANE_CLI + " category add Trips.dvk 'Travel plans'"
                        + " && mkdir sub && touch notes.txt")
                  .status,
              0);
    const struct
    {
        const char *name;
        std::vector<std::string> words;
        std::string offered;
    } cases[] = {
        { "a command", { "ex" }, "export" },
        { "commands and the tool's options", { "-" }, "--help|--version" },
        { "a library: .dvk files and folders", { "list", "" }, "Trips Library|Trips.dvk|sub" },
        { "a file to write: any file",
          { "export", "Trips.dvk", "" },
          "Trips Library|Trips.dvk|complete.sh|notes.txt|sub" },
        { "files to attach, after the record", { "attach", "Trips.dvk", "2", "n" }, "notes.txt" },
        { "nothing for a record number", { "show", "Trips.dvk", "" }, "" },
        { "a command's options",
          { "add", "Trips.dvk", "Title", "--" },
          "--category|--password-stdin|--replace-unsupported" },
        { "the library's categories",
          { "add", "Trips.dvk", "Title", "--category", "" },
          "All Records|Travel plans" },
        { "a category begun, with its blank",
          { "assign", "Trips.dvk", "2", "Travel\\ p" },
          "Travel plans" },
        { "a category to rename", { "category", "rename", "Trips.dvk", "T" }, "Travel plans" },
        { "no category for a library that is not there", { "assign", "None.dvk", "2", "" }, "" },
        { "the category manager's changes", { "category", "" }, "add|delete|rename" },
        { "the old library's folder, for the files a JSON document names",
          { "import", "notes.json", "New", "--json", "--files-from", "" },
          "Trips Library|sub" },
    };
    // All cases go to one bash run, so the answers line up with the cases by index.
    std::vector<std::vector<std::string>> lines;
    for (const auto &c : cases)
        lines.push_back(c.words);
    const std::vector<std::string> answers = completions(dir.path(), lines);
    ASSERT_EQ(answers.size(), lines.size());
    for (size_t i = 0; i < answers.size(); ++i)
        EXPECT_EQ(answers[i], cases[i].offered) << cases[i].name;
}

// Every command of the table and every option its usage names is offered, so that the
// completion cannot fall behind the commands.
TEST_F(CompletionTest, EveryCommandAndOptionOfTheTableIsOffered)
{
    std::vector<std::vector<std::string>> lines;
    std::vector<std::pair<std::string, std::string>> expected;
    for (const CommandDoc &doc : commandDocs()) {
        // The command is the usage's first word: for "category add LIB NAME | ..." it is category.
        // Each line asks for that command to be completed from its full name.
        const std::string command = doc.usage.substr(0, doc.usage.find(' '));
        lines.push_back({ command });
        expected.push_back({ command, command });
        std::istringstream usage(doc.usage);
        for (std::string word; usage >> word;) {
            // An option is "--" followed by the letters, digits and dashes after it, so
            // "[--category" gives --category and "--json]" gives --json.
            const size_t start = word.find("--");
            if (start == std::string::npos)
                continue;
            size_t end = start + 2;
            while (end < word.size()
                   && (std::isalnum(static_cast<unsigned char>(word[end])) || word[end] == '-'))
                ++end;
            const std::string option = word.substr(start, end - start);
            lines.push_back({ command, option });
            expected.push_back({ command + " " + option, option });
        }
    }
    const std::vector<std::string> answers = completions(dir.path(), lines);
    ASSERT_EQ(answers.size(), lines.size());
    for (size_t i = 0; i < answers.size(); ++i) {
        // Bars on both sides match whole replies only, so --replace is not found inside
        // --replace-unsupported.
        const std::string offered = "|" + answers[i] + "|";
        EXPECT_NE(offered.find("|" + expected[i].second + "|"), std::string::npos)
            << expected[i].first << " offers " << answers[i];
    }
}

} // namespace
} // namespace kestrane
