// kestrane-cli on protected libraries: passwords from standard input, the password
// command, and the terminal that never shows a password as it is typed.
#include "CliRun.h"
#include "Fakes.h"
#include "Libraries.h"
#include "formats/LibraryFile.h"
#include "security/LibraryPassword.h"
#include "shell/PasswordInput.h"

#include <pty.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

namespace kestrane {
namespace {
using test::cli;
using test::CliRun;
using test::expectFailure;
using test::readFileBytes;

class PasswordCommandTest : public ::testing::Test
{
protected:
    void SetUp() override { test::writeLibraryFile(lib, { { "Zebra", "z" }, { "Apple", "a" } }); }

    bool opensWith(const std::string &password) const
    {
        return checkPassword(lib, password, ClearPassword::Keep).right;
    }

    test::TempDir dir;
    std::string lib = dir / "Lib.dvk";
};

TEST_F(PasswordCommandTest, CommandsOnAProtectedLibraryTakeThePasswordFromStandardInput)
{
    storeLibraryPassword(lib, "Open Sesame", "");
    const CliRun list = cli({ "list", lib, "--password-stdin" }, " Open Sesame \n");
    EXPECT_EQ(list.status, 0) << list.err;
    EXPECT_EQ(list.out, "3\tApple\n2\tZebra\n");
    EXPECT_EQ(cli({ "add", lib, "Mango", "--password-stdin" }, "Open Sesame\r\n").out, "4\n");
    EXPECT_EQ(cli({ "info", lib }).out, "notes: 3\nprotected: yes\n");

    const std::string before = readFileBytes(lib);
    for (const char *wrong : { "open sesame\n", "Open Sesame!\n", "\n" })
        expectFailure(cli({ "delete", lib, "2", "--password-stdin" }, wrong), 1,
                      "incorrect password for " + lib);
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
    EXPECT_TRUE(readFileBytes(lib) == clear) << "commands that only read never write";

    const CliRun add = cli({ "add", lib, "New", "--password-stdin" }, "Old Pass\n");
    EXPECT_EQ(add.status, 0) << add.err;
    EXPECT_EQ(readFileBytes(lib).find(encodeText("Old Pass")), std::string::npos);
    EXPECT_TRUE(opensWith("Old Pass"));
}

TEST_F(PasswordCommandTest, PasswordSetsChangesAndRemovesTheProtection)
{
    CliRun run = cli({ "password", lib, "--reminder", "the cave", "--password-stdin" },
                     "  Open Sesame  \n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(opensWith("Open Sesame"));
    EXPECT_EQ(readPasswordSettings(lib).reminder, "the cave");
    EXPECT_EQ(readFileBytes(lib).find(encodeText("Open Sesame")), std::string::npos);

    // Changing asks for the current password first; the reminder stays unless given.
    const std::string before = readFileBytes(lib);
    expectFailure(cli({ "password", lib, "--password-stdin" }, "open sesame\nNewer\n"), 1,
                  "incorrect password for " + lib);
    EXPECT_TRUE(readFileBytes(lib) == before);
    run = cli({ "password", lib, "--password-stdin" }, "Open Sesame\nNewer\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(opensWith("Newer"));
    EXPECT_FALSE(opensWith("Open Sesame"));
    EXPECT_EQ(readPasswordSettings(lib).reminder, "the cave");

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
    EXPECT_TRUE(opensWith("caf\xE9 \x80"));
    EXPECT_EQ(cli({ "list", lib, "--password-stdin" }, cafe).status, 0);
}

// A terminal on a pseudo-terminal pair: what the program writes to it, and what a person
// types, as the other end sees it.
TEST(TerminalPasswordInput, ReadsWithoutEchoAndLeavesTheTerminalAsItWas)
{
    int typist = -1;
    int terminal = -1;
    ASSERT_EQ(::openpty(&typist, &terminal, nullptr, nullptr, nullptr), 0);
    std::string shown;
    // The typist waits for the prompt, as a person does, then types.
    std::thread person([&] {
        char buffer[256];
        while (shown.find("Password: ") == std::string::npos) {
            const ssize_t n = ::read(typist, buffer, sizeof buffer);
            if (n <= 0)
                return;
            shown.append(buffer, size_t(n));
        }
        const std::string typed = "Open Sesame\n";
        EXPECT_EQ(::write(typist, typed.data(), typed.size()), ssize_t(typed.size()));
    });
    TerminalPasswordInput input(terminal);
    const auto password = input.read("Password: ");
    person.join();
    EXPECT_EQ(password, "Open Sesame");

    termios after {};
    ASSERT_EQ(::tcgetattr(terminal, &after), 0);
    EXPECT_TRUE(after.c_lflag & ECHO);
    const std::string probe = "x\n";
    ASSERT_EQ(::write(terminal, probe.data(), probe.size()), ssize_t(probe.size()));
    char buffer[256];
    const ssize_t n = ::read(typist, buffer, sizeof buffer);
    ASSERT_GT(n, 0);
    shown.append(buffer, size_t(n));
    EXPECT_EQ(shown.find("Sesame"), std::string::npos) << shown;
    ::close(typist);
    ::close(terminal);
}

} // namespace
} // namespace kestrane
