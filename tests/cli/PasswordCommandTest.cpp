// kestrane-cli on protected libraries: passwords from standard input, the password
// command, and the terminal that never shows a password as it is typed.
#include "CliRun.h"
#include "Fakes.h"
#include "Libraries.h"
#include "formats/LibraryFile.h"
#include "security/LibraryPassword.h"
#include "shell/ExchangeCommands.h"
#include "shell/PasswordInput.h"

#include <pty.h>
#include <sstream>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace kestrane {
namespace {
using test::cli;
using test::CliRun;
using test::expectFailure;
using test::readFileBytes;

// The fixture writes Lib.dvk with Zebra and then Apple. Records are numbered from 2 in the order
// they are written, so list shows 3 Apple before 2 Zebra because it sorts by title.
class PasswordCommandTest : public ::testing::Test
{
protected:
    void SetUp() override { test::writeLibraryFile(lib, { { "Zebra", "z" }, { "Apple", "a" } }); }

    bool opensWith(const std::string &password) const
    {
        // opensWith calls checkPassword on the file directly, not through kestrane-cli, so it
        // checks what is actually stored, independently of the commands under test.
        return checkPassword(lib, password, ClearPassword::Keep).right;
    }

    test::TempDir dir;
    // lib is built from dir, so dir must stay declared before it; members are constructed in
    // declaration order.
    std::string lib = dir / "Lib.dvk";
};

TEST_F(PasswordCommandTest, APasswordFromStandardInputThatIsNotUtf8IsRefused)
{
    // The library keeps the byte E9. The first call feeds that raw byte on standard input, which
    // is not UTF-8, so it is refused with exit 2 before the password is compared.
    storeLibraryPassword(lib, "Caf\xE9", ""); // as the library keeps it, Windows-1252
    const std::string before = readFileBytes(lib);
    expectFailure(cli({ "delete", lib, "2", "--password-stdin" }, "Caf\xE9\n"), 2,
                  "the password on line 1 of standard input is not valid UTF-8");
    expectFailure(cli({ "password", lib, "--password-stdin" }, "Caf\u00e9\nNew\xFF\n"), 2,
                  "the password on line 2 of standard input is not valid UTF-8");
    EXPECT_EQ(readFileBytes(lib), before);
    // A UTF-8 é opens a library whose password is kept as the single byte E9, so the input is
    // converted to Windows-1252 before it is compared.
    EXPECT_EQ(cli({ "list", lib, "--password-stdin" }, "Caf\u00e9\n").status, 0);
}

TEST_F(PasswordCommandTest, CommandsOnAProtectedLibraryTakeThePasswordFromStandardInput)
{
    storeLibraryPassword(lib, "Open Sesame", "");
    // Blanks around the password are ignored: " Open Sesame " opens a library protected by "Open
    // Sesame".
    const CliRun list = cli({ "list", lib, "--password-stdin" }, " Open Sesame \n");
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.out, "3\tApple\n2\tZebra\n");
    // A CRLF line ending is accepted as well, and add prints the new record's number, 4.
    EXPECT_EQ(cli({ "add", lib, "Mango", "--password-stdin" }, "Open Sesame\r\n").out, "4\n");
    // info needs no password even on a protected library.
    EXPECT_EQ(cli({ "info", lib }).out, "notes: 3\nprotected: yes\ndamaged: no\n");

    const std::string before = readFileBytes(lib);
    // The comparison is case-sensitive, an extra character fails, and an empty line counts as a
    // wrong password rather than a missing one. All three cases exit 1.
    for (const char *wrong : { "open sesame\n", "Open Sesame!\n", "\n" })
        expectFailure(cli({ "delete", lib, "2", "--password-stdin" }, wrong), 1,
                      "incorrect password for " + lib);
    // Comparing with == inside EXPECT_TRUE means a failure does not dump both files' binary bytes.
    EXPECT_TRUE(readFileBytes(lib) == before);
}

TEST_F(PasswordCommandTest, OnlyAWritingCommandReplacesAnOlderClearPassword)
{
    test::writeClearPassword(lib, "Old Pass");
    const std::string clear = readFileBytes(lib);
    for (const std::vector<std::string> &call : { std::vector<std::string> { "list", lib },
                                                  { "show", lib, "2" },
                                                  { "search", lib, "a" } }) {
        std::vector<std::string> args = call;
        args.push_back("--password-stdin");
        EXPECT_EQ(cli(args, "Old Pass\n").status, 0) << args[0];
    }
    // Reading with the clear password leaves it exactly as it is on disk.
    EXPECT_TRUE(readFileBytes(lib) == clear) << "commands that only read never write";

    const CliRun add = cli({ "add", lib, "New", "--password-stdin" }, "Old Pass\n");
    EXPECT_EQ(add.status, 0) << add.err;
    // After add, the encoded clear password is gone from the file, yet the next line shows the
    // same password still opens it.
    EXPECT_EQ(readFileBytes(lib).find(encodeText("Old Pass")), std::string::npos);
    EXPECT_TRUE(opensWith("Old Pass"));
}

TEST_F(PasswordCommandTest, PasswordSetsChangesAndRemovesTheProtection)
{
    // A library with no password needs only one input line, the new password. Its surrounding
    // blanks are trimmed, since "Open Sesame" opens it afterwards.
    CliRun run = cli({ "password", lib, "--reminder", "the cave", "--password-stdin" },
                     "  Open Sesame  \n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(opensWith("Open Sesame"));
    EXPECT_EQ(readPasswordSettings(lib).reminder, "the cave");
    // The new password is not stored as its encoded clear text.
    EXPECT_EQ(readFileBytes(lib).find(encodeText("Open Sesame")), std::string::npos);

    // Changing asks for the current password first; the reminder stays unless given.
    const std::string before = readFileBytes(lib);
    // Changing a password checks the current one first, so a wrong first line leaves the file
    // untouched.
    expectFailure(cli({ "password", lib, "--password-stdin" }, "open sesame\nNewer\n"), 1,
                  "incorrect password for " + lib);
    EXPECT_TRUE(readFileBytes(lib) == before);
    run = cli({ "password", lib, "--password-stdin" }, "Open Sesame\nNewer\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(opensWith("Newer"));
    EXPECT_FALSE(opensWith("Open Sesame"));
    EXPECT_EQ(readPasswordSettings(lib).reminder, "the cave");

    // An empty second line, as the new password, removes the protection, after which list works
    // without --password-stdin.
    run = cli({ "password", lib, "--password-stdin" }, "Newer\n\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(readPasswordSettings(lib).isProtected);
    EXPECT_EQ(cli({ "list", lib }).out, "3\tApple\n2\tZebra\n");
}

TEST_F(PasswordCommandTest, ANewPasswordMustFitTheField)
{
    const std::string before = readFileBytes(lib);
    struct Case
    {
        std::string input;
        std::string message;
    };
    // In order: input with no line at all; 61 characters, one over the limit of 60; and a name
    // with letters that Windows-1252 lacks. Each must leave the file unchanged.
    const Case refused[] = {
        { "", "no new password was given" },
        { std::string(61, 'k') + "\n", "a password holds at most 60 characters" },
        { "\xC5\x81\xC3\xB3"
          "d\xC5\xBA\n", // "Łódź"
          "a password can only hold characters that Windows-1252 has" },
    };
    for (const Case &c : refused) {
        expectFailure(cli({ "password", lib, "--password-stdin" }, c.input), 1, c.message);
        EXPECT_TRUE(readFileBytes(lib) == before) << c.message;
    }
    // "café €": Windows-1252 has every character.
    const std::string cafe = "caf\xC3\xA9 \xE2\x82\xAC\n";
    const CliRun run = cli({ "password", lib, "--password-stdin" }, cafe);
    EXPECT_EQ(run.status, 0) << run.err;
    // The UTF-8 é and € are stored as the Windows-1252 bytes E9 and 80.
    EXPECT_TRUE(opensWith("caf\xE9 \x80"));
    // The same UTF-8 line then opens the library through the command line.
    EXPECT_EQ(cli({ "list", lib, "--password-stdin" }, cafe).status, 0);
}

// merge with a source library beside lib; either may be protected.
class MergePasswordTest : public PasswordCommandTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first so that lib exists before the source is written next to it.
        PasswordCommandTest::SetUp();
        test::writeLibraryFile(source, { { "Pear", "green" } });
    }

    CliRun merge(const std::string &input)
    {
        return cli({ "merge", lib, source, "2", "--password-stdin" }, input);
    }

    std::string source = dir / "Src.dvk";
};

TEST_F(MergePasswordTest, ReadsTheTargetsPasswordThenTheSourcesOneALine)
{
    struct Case
    {
        std::string targetPassword; // "" for none
        std::string sourcePassword;
        std::string input;
        std::string refusedFor; // the library whose password is refused, "" when merged
    };
    // One line is read per protected library, target first and source second; an unprotected
    // library uses no line. Swapping the lines fails on lib, the first library checked. Empty
    // input with a protected source exits with the hint about --password-stdin.
    const Case cases[] = {
        { "Box Pass", "Src Pass", "Box Pass\nSrc Pass\n", "" },
        { "", "Src Pass", "Src Pass\n", "" },
        { "Box Pass", "", "Box Pass\n", "" },
        { "Box Pass", "Src Pass", "Box Pass\nsrc pass\n", source },
        { "Box Pass", "Src Pass", "Src Pass\nBox Pass\n", lib },
        { "", "Src Pass", "", "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.input);
        // Both files are rewritten for every case so that a password or merge from the previous
        // case does not carry over.
        test::writeLibraryFile(lib, { { "Zebra", "z" } });
        test::writeLibraryFile(source, { { "Pear", "green" } });
        storeLibraryPassword(lib, c.targetPassword, "");
        storeLibraryPassword(source, c.sourcePassword, "");
        const std::string before = readFileBytes(lib);
        const CliRun run = merge(c.input);
        // Only the last case has empty input, and there only the source is protected.
        if (c.input.empty()) {
            expectFailure(run, 1,
                          source
                              + " is protected by a password: type it on the terminal or give "
                                "it on standard input with --password-stdin");
        } else if (c.refusedFor.empty()) {
            EXPECT_EQ(run.status, 0) << run.err;
            // lib was rewritten with just Zebra as record 2, so the merged Pear becomes record 3.
            EXPECT_EQ(run.out, "3\n");
            EXPECT_EQ(test::storedTitle(lib, 3), "Pear");
            continue;
        } else {
            expectFailure(run, 1, "incorrect password for " + c.refusedFor);
        }
        // Both failing branches reach this check; a successful merge skips it with continue.
        EXPECT_TRUE(readFileBytes(lib) == before) << "a refused merge writes nothing";
    }
}

TEST_F(MergePasswordTest, OlderClearPasswordsOfTheSourceAreKeptAndAWrongOneWritesNothing)
{
    test::writeClearPassword(source, "Src Pass");
    test::writeClearPassword(lib, "Box Pass");
    const std::string sourceBytes = readFileBytes(source);
    const std::string before = readFileBytes(lib);
    // The source's wrong password is found before anything is written, so the target's clear
    // password is not replaced either.
    expectFailure(merge("Box Pass\nwrong\n"), 1, "incorrect password for " + source);
    EXPECT_TRUE(readFileBytes(lib) == before) << "not even the target's password is hashed";

    const CliRun run = merge("Box Pass\nSrc Pass\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(readFileBytes(source) == sourceBytes) << "the source is never written";
    // encodeText("Box Pass") no longer appears in the target's bytes, while the next line shows
    // the password still opens it.
    EXPECT_EQ(readFileBytes(lib).find(encodeText("Box Pass")), std::string::npos)
        << "the target, which merge writes, keeps the hash";
    EXPECT_TRUE(opensWith("Box Pass"));
}

// Passwords typed by a person, answered in order; the prompts are kept.
class TypedPasswords : public PasswordInput
{
public:
    // read records every prompt, then hands out the answers front to back. It returns nullopt once
    // they run out, which the caller sees as no password.
    std::optional<std::string> read(const std::string &prompt) override
    {
        prompts.push_back(prompt);
        if (answers.empty())
            return std::nullopt;
        std::string answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    bool typedByPerson() const override { return true; }
    std::vector<std::string> answers;
    std::vector<std::string> prompts;
};

TEST_F(MergePasswordTest, WithoutPasswordStdinEachIsAskedForTargetFirst)
{
    storeLibraryPassword(lib, "Box Pass", "");
    storeLibraryPassword(source, "Src Pass", "");
    TypedPasswords typed;
    typed.answers = { "Box Pass", "Src Pass" };
    std::ostringstream out;
    std::ostringstream err;
    // runMerge is called directly, without the command name. Passwords come from typed rather than
    // from standard input.
    CommandCall call { { lib, source, "2" }, {}, typed, out, err };
    runMerge(call);
    // The prompts name each library by its file name alone, not the full path, and the target is
    // asked for first.
    EXPECT_EQ(typed.prompts,
              (std::vector<std::string> { "Password for Lib.dvk: ",
                                          "Password for the source Src.dvk: " }));
    // The fixture's lib holds records 2 and 3, so the merged note becomes 4.
    EXPECT_EQ(out.str(), "4\n");
}

// A terminal on a pseudo-terminal pair: what the program writes to it, and what a person
// types, as the other end sees it.
TEST(TerminalPasswordInput, ReadsWithoutEchoAndLeavesTheTerminalAsItWas)
{
    int typist = -1;
    int terminal = -1;
    // openpty returns the controlling end of the pair in typist and the terminal device in
    // terminal. Bytes written to one end are read from the other.
    ASSERT_EQ(::openpty(&typist, &terminal, nullptr, nullptr, nullptr), 0);
    std::string shown;
    // The typist waits for the prompt, as a person does, then types.
    std::thread person([&] {
        char buffer[256];
        // The loop keeps reading until the prompt has arrived. If a read returns 0 or fails, the
        // thread ends, so join does not hang.
        while (shown.find("Password: ") == std::string::npos) {
            const ssize_t n = ::read(typist, buffer, sizeof buffer);
            if (n <= 0)
                return;
            shown.append(buffer, size_t(n));
        }
        const std::string typed = "Open Sesame\n";
        // Written on the controlling end, the line reaches the terminal as if typed, and the
        // terminal's echo, if on, would come back to the typist.
        EXPECT_EQ(::write(typist, typed.data(), typed.size()), ssize_t(typed.size()));
    });
    TerminalPasswordInput input(terminal);
    const auto password = input.read("Password: ");
    // The thread is joined before the checks, so shown is never touched from two threads at once.
    person.join();
    EXPECT_EQ(password, "Open Sesame");

    termios after {};
    ASSERT_EQ(::tcgetattr(terminal, &after), 0);
    // Echo must be back on once read returns.
    EXPECT_TRUE(after.c_lflag & ECHO);
    const std::string probe = "x\n";
    // The probe line is written to the terminal so the read below collects everything shown so
    // far. Any echo of the typed password would have been shown before it.
    ASSERT_EQ(::write(terminal, probe.data(), probe.size()), ssize_t(probe.size()));
    char buffer[256];
    const ssize_t n = ::read(typist, buffer, sizeof buffer);
    ASSERT_GT(n, 0);
    shown.append(buffer, size_t(n));
    // If echo had been left on while the password was typed, "Sesame" would appear among the
    // collected bytes.
    EXPECT_EQ(shown.find("Sesame"), std::string::npos) << shown;
    ::close(typist);
    ::close(terminal);
}

} // namespace
} // namespace kestrane
