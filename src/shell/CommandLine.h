#pragma once
// kestrane-cli: the library operations from a terminal. Every command works through the
// same operations as the program, on a session whose windows are kept in memory. Texts
// arrive and leave as UTF-8 and are kept as Windows-1252, as the library stores them.
#include "shell/HeadlessDesktop.h"
#include "shell/MemoryViews.h"
#include "shell/PasswordInput.h"

#include <istream>
#include <map>
#include <ostream>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestrane {

// Runs one command (args without the program name); returns the exit status:
// 0 success, 2 usage error, 1 any other failure, with a one-line message on err.
// Passwords come from the terminal, or from in with --password-stdin.
int runCommandLine(const std::vector<std::string> &args, std::istream &in, std::ostream &out,
                   std::ostream &err);

// A command that cannot be carried out; its text is the one-line message.
class CommandFailure : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A command called the wrong way; its text says how (exit status 2).
class UsageError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// What a command is given: its arguments in order, the values of its options (a flag
// that takes no value stands with an empty value), where its passwords come from and
// where its output goes.
struct CommandCall
{
    std::vector<std::string> arguments;
    std::map<std::string, std::string> options;
    PasswordInput &passwords;
    std::ostream &out;
};

// Refuses a path that is not an existing file.
void requireLibraryFile(const std::string &path);

// A library path as new takes it (".dvk" optional): the folder, which must exist, and the
// library's name.
struct NewLibraryName
{
    std::string folder; // ending with "/", or "" for the working folder
    std::string name;
};
NewLibraryName newLibraryName(std::string path);

// A note's text (arguments after LIB, --title, --body) that the library's code page cannot
// hold is refused, naming the first character, unless --replace-unsupported lets it be
// stored with "?" in its place.
void checkStorable(const CommandCall &call);
// Refuses an empty title, and a title or body longer than a record holds.
void checkNoteLengths(const std::string &title, const std::string &body);

// The row (from 1) of a table holding the record number given on the command line, 0 when
// none does.
int rowOfRecordIn(const RecordTable &table, const std::string &recordArgument);

// A library opened as the program opens it. A message the program would show in a box
// becomes a CommandFailure; no file dialog is ever answered.
class CommandSession
{
public:
    CommandSession();
    CommandSession(const CommandSession &) = delete;
    CommandSession &operator=(const CommandSession &) = delete;

    enum class Access { Read, Write };
    // Opens an existing library file (UTF-8 path), asking for the password of a protected
    // one. Opened to read, nothing is written or created; opened to write, a library whose
    // password an older file keeps in the clear gets its hash instead.
    void open(const std::string &path, Access access, PasswordInput &passwords);
    // The RecordTable row (from 1) of a record number given on the command line.
    int rowOfRecord(const std::string &recordArgument) const;
    // Makes the note of a record number given on the command line the current one, as
    // choosing it in the note list does.
    void chooseRecord(const std::string &recordArgument);
    // New notes go to the category of this name (UTF-8), which the library must have.
    void useCategoryForNewNotes(const std::string &name);
    // A question the program would ask, answered with OK instead of failing the command.
    void acceptQuestion(const std::string &text) { prompter_.accepted.insert(text); }

    Context &ctx() { return session_.ctx; }
    AppState &state() { return session_.state; }
    MemoryNavigator &navigator() { return session_.navigator; }
    MemoryEditor &editor() { return session_.editor; }

private:
    class TerminalPrompter : public Prompter
    {
    public:
        Answer ask(const std::string &text, const std::string &caption, Buttons buttons) override;
        std::set<std::string> accepted;
    };
    class NoFileChooser : public FileChooser
    {
    public:
        std::optional<std::string> chooseFileToOpen(const FileDialogRequest &) override
        {
            return std::nullopt;
        }
        std::optional<std::string> chooseFileToSave(const FileDialogRequest &) override
        {
            return std::nullopt;
        }
    };

    TerminalPrompter prompter_;
    NoFileChooser files_;
    HeadlessDesktop desktop_;
    HeadlessSession session_;
};

// A stored text for one terminal line: UTF-8, every control character shown as an escape
// (\t, \n, \r, \x1b, and the C1 controls that bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D
// decode to) and a backslash as \\, so that a note is one line and nothing a file holds
// reaches the terminal as a command.
std::string terminalLine(std::string_view stored);
// The same, appended to out.
void appendTerminalLine(std::string &out, std::string_view stored);
// A body for the terminal: the same, but its line breaks (CR LF) kept as LF.
std::string terminalText(const std::string &stored);
// A file name as the folder holds it (UTF-8) for one terminal line: control characters
// and the backslash escaped as terminalLine escapes them.
std::string terminalName(const std::string &name);
// A text from the terminal for storing: Windows-1252, line breaks as CR LF.
std::string storedText(const std::string &typed);

} // namespace kestrane
