#pragma once
// kestrane-cli: the library operations from a terminal. Every command calls the same model
// as the program and prints what it hands back. Texts arrive and leave as UTF-8 and are
// kept as Windows-1252, as the library stores them.
#include "shell/PasswordInput.h"
#include "state/Notice.h"
#include "store/Library.h"

#include <istream>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace kestrane {

// Runs one command (args without the program name); returns the exit status:
// 0 success, 2 usage error, 1 any other failure, with a one-line message on err.
// Passwords come from the terminal, or from in with --password-stdin.
int runCommandLine(const std::vector<std::string> &args, std::istream &in, std::ostream &out,
                   std::ostream &err);

// One command as the help and the manuals show it: what follows "kestrane-cli", and what it
// does, with `code` around what is typed or printed.
struct CommandDoc
{
    std::string usage;
    std::string what;
};
// Every command, in the order the help lists them.
std::vector<CommandDoc> commandDocs();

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
    // Where a command tells what it did besides its output (a note saved after another
    // program changed the library).
    std::ostream &err;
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

// Refuses an empty title, and a title or body longer than a record holds (in stored
// characters: a character beyond Windows-1252 takes its reference's length).
void checkNoteLengths(const std::string &title, const std::string &body);
// Refuses a stored text longer than its field: "the title is longer than 60 characters",
// with the stored length when a character stored as a reference makes it longer than it
// looks.
void checkLength(const std::string &text, size_t width, const char *what);

// The row (from 1) of a table holding the record number given on the command line, 0 when
// none does.
int rowOfRecordIn(const RecordTable &table, const std::string &recordArgument);

// A message the program would show in a box, as a CommandFailure (UTF-8).
[[noreturn]] void failWith(const Notice &notice);

// A library opened for one command as the program opens it, through the same model.
class CommandSession
{
public:
    enum class Access { Read, Write };
    // Opens an existing library file (UTF-8 path) and loads its table, asking for the
    // password of a protected one. Opened to read, nothing is written or created; opened to
    // write, a library whose password an older file keeps in the clear gets its hash
    // instead.
    void open(const std::string &path, Access access, PasswordInput &passwords);
    // The table row (from 1) of a record number given on the command line.
    int rowOfRecord(const std::string &recordArgument) const;
    // The record number given on the command line, which the library must hold.
    int recordOf(const std::string &recordArgument) const;
    // The stored name of the category given (UTF-8), which the library must have.
    std::string existingCategory(const std::string &given) const;

    Library &library() { return library_; }

private:
    Library library_;
};

} // namespace kestrane
