/*
 * Runs kestrane-cli. runCommandLine answers help and --version, finds the named command in the
 * table from commands(), and lets parseCall split the rest into positional arguments and option
 * values. It then picks where passwords come from and calls the command's run function with a
 * CommandCall. Commands that read a library open it through CommandSession, which checks the file,
 * reads the header, unlocks a protected library and loads it. Usage errors exit with 2 and other
 * failures with 1, each as one line on the error stream. commandDocs hands the same table to the
 * help and the manuals.
 */
#include "shell/CommandLine.h"

#include "BuildInfo.h"

#include "categories/CategoryList.h"
#include "formats/Cp1252.h"
#include "formats/LibraryFile.h"
#include "formats/StoredText.h"
#include "formats/Text.h"
#include "search/Search.h"
#include "shell/AttachmentCommands.h"
#include "shell/CommandDocs.h"
#include "shell/ExchangeCommands.h"
#include "shell/JsonOutput.h"
#include "shell/KeptNotesCommands.h"
#include "shell/LibraryCommands.h"
#include "shell/PasswordCommand.h"
#include "shell/TerminalText.h"
#include "store/LibraryHeader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <system_error>

namespace kestrane {
namespace {

// Trailing line breaks go, remaining CRs become spaces, and each inner line break becomes a space
// after a full stop and ": " otherwise. For example, "cannot open X\nNo such file." becomes
// "cannot open X: No such file."
std::string oneLine(std::string text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    std::replace(text.begin(), text.end(), '\r', ' ');
    std::string line;
    for (size_t start = 0;;) {
        const auto end = text.find('\n', start);
        line += text.substr(start, end - start);
        if (end == std::string::npos)
            return line;
        // A sentence ends with its full stop; a lead-in ("cannot open X") takes a colon.
        line += line.ends_with('.') ? " " : ": ";
        start = end + 1;
    }
}

// Size at which runList writes its buffered listing out and starts again.
constexpr size_t kListingBlock = 64 * 1024;

// The commands that print data take it: the same data as one JSON document, for scripts.
constexpr const char *kJson = "--json";

// One line of a note listing: record number, a tab, the title.
void appendListingLine(std::string &listing, int recordNumber, std::string_view title)
{
    listing += std::to_string(recordNumber);
    listing += '\t';
    appendTerminalLine(listing, title);
    listing += '\n';
}

// The name is trimmed and checked by libraryNameProblem first. A regular file already at the
// library's path is refused before create, and an error while checking counts as no file.
void runNew(CommandCall &call)
{
    const NewLibraryName target = newLibraryName(call.arguments[0]);
    const std::string name = trimBlanks(target.name);
    if (const auto problem = libraryNameProblem(name); !problem.empty())
        throw CommandFailure(storedToUtf8(problem));
    const LibraryPaths paths = LibraryPaths::named(target.folder, name);
    std::error_code ec;
    if (std::filesystem::is_regular_file(paths.file, ec))
        throw CommandFailure("There is a duplicate file. Please use a different name.");
    Library library(paths);
    try {
        library.create();
    } catch (const StoreError &error) {
        throw CommandFailure("The library " + paths.fileTitle + " could not be created.\n"
                             + error.what());
    }
}

// Only the header is read, so no password is asked for and the notes are not loaded. The count
// printed is lastRecordNumber minus one: a header with 5 prints "notes: 4".
void runInfo(CommandCall &call)
{
    const std::string &path = call.arguments[0];
    requireLibraryFile(path);
    LibraryHeader header;
    try {
        header = peekLibraryHeader(path);
    } catch (const StoreError &error) {
        throw CommandFailure(error.what());
    }
    if (call.options.contains(kJson))
        return writeJsonInfo(call.out, header.lastRecordNumber - 1, header.isProtected,
                             header.isDamaged);
    call.out << "notes: " << header.lastRecordNumber - 1 << "\n"
             << "protected: " << (header.isProtected ? "yes" : "no") << "\n"
             << "damaged: " << (header.isDamaged ? "yes" : "no") << "\n";
}

void runList(CommandCall &call)
{
    CommandSession session;
    session.open(call.arguments[0], CommandSession::Access::Read, call.passwords);
    // With --json the rows go through JsonListing, and the function returns there without the text
    // listing.
    if (call.options.contains(kJson)) {
        JsonListing json(call.out);
        for (const RecordRow &row : session.library().table())
            json.add(row.recordNumber, row.title);
        return json.finish();
    }
    // Written a block at a time: a listing of the largest library is megabytes long.
    std::string listing;
    for (const RecordRow &row : session.library().table()) {
        appendListingLine(listing, row.recordNumber, row.title);
        if (listing.size() >= kListingBlock) {
            call.out << listing;
            listing.clear();
        }
    }
    call.out << listing;
}

// rowOfRecord gives a row from 1, so the table is indexed at row - 1 while body takes the row
// itself. The JSON folder is the trimmed folder name only when folderFlag is set, and an empty
// string otherwise.
void runShow(CommandCall &call)
{
    CommandSession session;
    session.open(call.arguments[0], CommandSession::Access::Read, call.passwords);
    const int row = session.rowOfRecord(call.arguments[1]);
    const RecordRow &note = session.library().table()[size_t(row - 1)];
    if (call.options.contains(kJson))
        return writeJsonNote(call.out,
                             { note.recordNumber, note.title, note.category,
                               session.library().body(row),
                               note.folderFlag ? blanksTrimmed(note.folderName) : "" });
    call.out << "title: " << terminalLine(note.title) << "\n"
             << "category: " << terminalLine(note.category) << "\n\n"
             << terminalText(session.library().body(row)) << "\n";
}

} // namespace

// Drops a trailing .dvk unless it is the whole path, then splits at the last '/': "notes/work.dvk"
// gives folder "notes/" and name "work". A path without '/' gives an empty folder, which is not
// checked.
NewLibraryName newLibraryName(std::string path)
{
    if (path.size() > 4 && path.ends_with(".dvk"))
        path.resize(path.size() - 4);
    const auto slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
        throw CommandFailure("no folder " + folder);
    return { folder, path.substr(folder.size()) };
}

// Measures the trimmed text in stored bytes. When the text holds a reference, the message also
// gives that stored length.
void checkLength(const std::string &text, size_t width, const char *what)
{
    const std::string trimmed = trimBlanks(text);
    if (trimmed.size() <= width)
        return;
    std::string message
        = std::string("the ") + what + " is longer than " + std::to_string(width) + " characters";
    if (holdsReference(trimmed))
        message += " (" + std::to_string(trimmed.size()) + " as stored)";
    throw CommandFailure(message);
}

// An empty or blank title is a usage error (exit 2); over-long texts are failures (exit 1).
void checkNoteLengths(const std::string &title, const std::string &body)
{
    if (trimBlanks(title).empty())
        throw UsageError("the title is empty");
    checkLength(title, TITLE_WIDTH, "title");
    checkLength(body, BODY_WIDTH, "body");
}

namespace {

// Texts are converted to stored form and checked before the library is opened, so a bad note never
// asks for a password. The note is added with its category first and then saved. A notice from the
// save goes to the error stream, while the command still succeeds and prints the record number.
void runAdd(CommandCall &call)
{
    const std::string title = storedText(call.arguments[1]);
    const std::string body = call.arguments.size() > 2 ? storedText(call.arguments[2]) : "";
    checkNoteLengths(title, body);

    CommandSession session;
    session.open(call.arguments[0], CommandSession::Access::Write, call.passwords);
    const auto given = call.options.find("--category");
    // Without --category the note gets an empty category; a given category must exist in the
    // library.
    const std::string category
        = given == call.options.end() ? std::string() : session.existingCategory(given->second);
    Library &library = session.library();
    const AddedNote added = library.addNote(category);
    if (added.failure)
        failWith(*added.failure);
    const SavedNote saved = library.saveNote({ added.record, title, body, true });
    if (saved.failure)
        failWith(*saved.failure);
    if (saved.notice)
        call.err << "kestrane-cli: " << oneLine(storedToUtf8(saved.notice->text)) << "\n";
    call.out << saved.record << "\n";
}

// recordOf confirms that a row has this record number before the delete. A notice is reported but
// does not fail the command.
void runDelete(CommandCall &call)
{
    CommandSession session;
    session.open(call.arguments[0], CommandSession::Access::Write, call.passwords);
    const DeletedNote deleted = session.library().deleteNote(session.recordOf(call.arguments[1]));
    if (deleted.failure)
        failWith(*deleted.failure);
    if (deleted.notice)
        call.err << "kestrane-cli: " << oneLine(storedToUtf8(deleted.notice->text)) << "\n";
}

// The key is converted to stored form, like the notes it is matched against. Matches are printed
// in one piece, without runList's block writing.
void runSearch(CommandCall &call)
{
    CommandSession session;
    session.open(call.arguments[0], CommandSession::Access::Read, call.passwords);
    const auto matches = findMatches(session.library(), utf8ToStored(call.arguments[1]));
    if (call.options.contains(kJson)) {
        JsonListing json(call.out);
        for (const MatchRow &match : matches)
            json.add(match.record, match.title);
        return json.finish();
    }
    std::string listing;
    for (const MatchRow &match : matches)
        appendListingLine(listing, match.record, match.title);
    call.out << listing;
}

void runCategories(CommandCall &call)
{
    CommandSession session;
    session.open(call.arguments[0], CommandSession::Access::Read, call.passwords);
    // Names come in stored form and are printed through terminalLine, one a line, or as one JSON
    // array.
    const auto names = categoryNamesOr(session.library().paths().categoryFile);
    if (call.options.contains(kJson))
        return writeJsonStrings(call.out, names);
    for (const std::string &name : names)
        call.out << terminalLine(name) << "\n";
}

// One row of the command table: name, usage and description, the bounds on positional arguments,
// the value options, the run function, the flags and the text positions.
struct Command
{
    const char *name;
    const char *usage; // the arguments, as shown in the usage line
    // What it does, for the help and the manuals; `code` marks what is typed or printed.
    const char *what;
    // Bounds on the positional arguments, the command name not counted; kAnyNumber leaves the
    // upper bound open.
    size_t minArguments;
    size_t maxArguments;
    std::vector<std::string> options; // options that take a value
    void (*run)(CommandCall &);
    std::vector<std::string> flags = {}; // options that take none
    // The arguments (from 0) that are texts for a note or a library, not paths: they must
    // be UTF-8. Paths go to the file system as the bytes they are.
    std::vector<size_t> texts = {};
};

// Options whose value is such a text.
const std::vector<std::string> kTextOptions
    = { "--title", "--body", "--category", "--email", "--reminder" };

// Files may be given without limit.
constexpr size_t kAnyNumber = size_t(-1);

// Every command takes it: passwords are read from standard input, one a line, instead of
// the terminal.
constexpr const char *kPasswordStdin = "--password-stdin";

// Built once, on first use. Its order is the order of the help and of the generated tables. texts
// lists positions among the positional arguments, so add's { 1, 2 } are TITLE and BODY.
const std::vector<Command> &commands()
{
    static const std::vector<Command> table = {
        { "new",
          "PATH",
          "creates `PATH.dvk` and its folder `PATH Library` with the category list, as File › "
          "New File does",
          1,
          1,
          {},
          runNew },
        { "info",
          "LIB [--json]",
          "prints `notes: N`, `protected: yes` or `protected: no`, and `damaged: yes` (the "
          "program opens it for reading only: its header does not count its notes, or its last "
          "record is cut short) or `damaged: no`; needs no password. With `--json`: "
          "`{\"notes\": N, \"protected\": false, \"damaged\": false}`",
          1,
          1,
          {},
          runInfo,
          { kJson } },
        { "list",
          "LIB [--json]",
          "prints one line per note in the program's order: record number, a tab, the title. "
          "With `--json`: an array of `{\"record\": N, \"title\": \"…\"}`",
          1,
          1,
          {},
          runList,
          { kJson } },
        { "show",
          "LIB RECORD [--json]",
          "prints `title: …`, `category: …`, an empty line, then the note's text. With "
          "`--json`: `{\"record\", \"title\", \"category\", \"body\", \"folder\"}`, "
          "`folder` the attachment folder's name or `null`",
          2,
          2,
          {},
          runShow,
          { kJson } },
        { "add",
          "LIB TITLE [BODY] [--category NAME]",
          "adds a note and saves it; prints its record number. The category must be one of the "
          "library's",
          2,
          3,
          { "--category" },
          runAdd,
          // Accepted as ever, with nothing left to do: every character is stored.
          { "--replace-unsupported" },
          { 1, 2 } },
        { "delete", "LIB RECORD", "deletes the note in that record", 2, 2, {}, runDelete },
        { "search",
          "LIB KEY [--json]",
          "prints the notes the program's search finds for KEY, as `list` prints them",
          2,
          2,
          {},
          runSearch,
          { kJson },
          { 1 } },
        { "categories",
          "LIB [--json]",
          "prints the library's categories, one a line, \"All Records\" first. With `--json`: "
          "an array of strings",
          1,
          1,
          {},
          runCategories,
          { kJson } },
        { "attach",
          "LIB RECORD FILE... [--replace]",
          "copies the files into the note's attachment folder, making it if needed. A file of a "
          "name the note has already is refused unless `--replace`",
          3,
          kAnyNumber,
          {},
          runAttach,
          { "--replace" } },
        { "link",
          "LIB RECORD (URL | --email ADDRESS)",
          "adds a web link or an e-mail address to the note, every blank removed",
          2,
          3,
          { "--email" },
          runLink,
          {},
          { 2 } },
        { "attachments",
          "LIB RECORD [--json]",
          "prints one line per attachment: `file`, `web` or `email`, a tab, the name or address; "
          "files first, as the files drawer sorts them. With `--json`: an array of "
          "`{\"kind\": \"file\", \"text\": \"…\"}`",
          2,
          2,
          {},
          runAttachments,
          { kJson } },
        { "detach", "LIB RECORD FILE", "deletes an attached file", 3, 3, {}, runDetach },
        { "unlink",
          "LIB RECORD N",
          "removes the N-th link (from 1) of those `attachments` lists",
          3,
          3,
          {},
          runUnlink },
        { "password",
          "LIB [--reminder TEXT]",
          "sets, changes or removes the password: asks for the current one when there is one, "
          "then for the new one twice; an empty new password removes the protection. The "
          "reminder stays unless `--reminder` gives one",
          1,
          1,
          { "--reminder" },
          runPasswordCommand },
        { "export",
          "LIB FILE [--utf8 | --json] [--replace]",
          "writes the notes as tab-delimited text (title, tab, text; one note a line), in "
          "Windows-1252 as File › Export does, or in UTF-8 with `--utf8`. With `--json` it "
          "writes everything the notes hold instead, in record order: titles, texts with their "
          "line breaks, categories, attachment folders with the names of their files, links, "
          "and the category list, as one JSON document in UTF-8 without the password. An "
          "existing FILE is replaced only with `--replace`",
          2,
          2,
          {},
          runExport,
          { "--utf8", kJson, "--replace" } },
        { "import",
          "FILE NEWLIB [--replace | --json [--files-from FOLDER]]",
          "makes the library NEWLIB (named as for `new`) from a tab-delimited file, UTF-8 or "
          "Windows-1252, as File › Import does; prints `notes: N`. An existing library is "
          "replaced only with `--replace`. With `--json` FILE is a document `export --json` "
          "wrote, and the new library NEWLIB gets its notes, categories and links without a "
          "password; the attached files it names are copied from FOLDER, the old library's "
          "folder, and those not brought are named",
          2,
          2,
          { "--files-from" },
          runImport,
          { kJson, "--replace" } },
        { "merge",
          "LIB SOURCE RECORD... [--category NAME]",
          "adds the notes of those records of the library SOURCE to LIB with copies of their "
          "attachment folders, as File › Add Notes From Another Kestrane File does; prints each "
          "new note's record number. SOURCE is only read. When both are protected, LIB's "
          "password is asked for first, then SOURCE's",
          3,
          kAnyNumber,
          { "--category" },
          runMerge },
        { "category",
          "add LIB NAME | rename LIB OLD NEW | delete LIB NAME",
          "the category manager's changes: \"All Records\" cannot be renamed or deleted; "
          "deleting a category clears it from its notes",
          3,
          4,
          {},
          runCategory,
          {},
          { 2, 3 } },
        { "assign",
          "LIB RECORD CATEGORY",
          "puts the note into the category, as the category manager assigns it",
          3,
          3,
          {},
          runAssign,
          {},
          { 2 } },
        { "edit",
          "LIB RECORD [--title T] [--body B]",
          "changes a note's title or text and saves it as the program does",
          2,
          2,
          { "--title", "--body" },
          runEdit,
          // Accepted as ever, with nothing left to do: every character is stored.
          { "--replace-unsupported" } },
        { "deleted",
          "LIB [--purge ID|all] [--json]",
          "lists the deleted notes the library keeps (the last 100), newest first: the id, a "
          "tab, the local time of the deletion (`YYYY-MM-DD HH:MM`), a tab, the title. With "
          "`--purge` removes one of them, or all, for good. With `--json`: an array of "
          "`{\"id\": N, \"deleted\": \"YYYY-MM-DD HH:MM\", \"title\": \"…\"}`",
          1,
          1,
          { "--purge" },
          runDeleted,
          { kJson } },
        { "restore",
          "LIB ID",
          "brings a deleted note back as a new note at the end of the library, with its "
          "category if the library still has it and its attachment folder if that is still "
          "there; prints its record number",
          2,
          2,
          {},
          runRestore },
    };
    return table;
}

std::string usageOf(const Command &command)
{
    return std::string("kestrane-cli ") + command.name + " " + command.usage;
}

// A command line taken apart: its arguments and the values of its options.
struct ParsedCall
{
    std::vector<std::string> arguments;
    std::map<std::string, std::string> options;
};

// A text that is not UTF-8 would be stored as something else than the user typed.
void requireUtf8(const std::vector<std::string> &args, size_t i)
{
    if (!isValidUtf8(args[i]))
        throw UsageError("argument " + std::to_string(i) + " is not valid UTF-8");
}

// Starts after the command name, and after "--" every word is positional. A word made of '-' and
// then a non-digit is an option, so "-5" and a lone "-" stay positional. --password-stdin and the
// command's flags take no value. Any other option must be in the command's list and takes the next
// word, and a repeat overwrites the earlier value. Text checks use the position the argument is
// about to take, and the counts are checked once all words are read.
ParsedCall parseCall(const Command &command, const std::vector<std::string> &args)
{
    ParsedCall call;
    bool optionsEnd = false;
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string &arg = args[i];
        if (!optionsEnd && arg == "--") {
            optionsEnd = true;
        } else if (!optionsEnd && arg.size() > 1 && arg[0] == '-'
                   && !std::isdigit(static_cast<unsigned char>(arg[1]))) {
            const auto &flags = command.flags;
            if (arg == kPasswordStdin
                || std::find(flags.begin(), flags.end(), arg) != flags.end()) {
                call.options[arg] = "";
                continue;
            }
            const auto &known = command.options;
            if (std::find(known.begin(), known.end(), arg) == known.end())
                throw UsageError("unknown option " + arg);
            if (i + 1 >= args.size())
                throw UsageError(arg + " needs a value");
            // Only options in kTextOptions must be UTF-8; other values, such as paths, pass as
            // bytes.
            if (std::find(kTextOptions.begin(), kTextOptions.end(), arg) != kTextOptions.end())
                requireUtf8(args, i + 1);
            // The value is the next word whatever it looks like, so "--title -x" sets the title to
            // "-x".
            call.options[arg] = args[++i];
        } else {
            const auto &texts = command.texts;
            if (std::find(texts.begin(), texts.end(), call.arguments.size()) != texts.end())
                requireUtf8(args, i);
            call.arguments.push_back(arg);
        }
    }
    if (call.arguments.size() < command.minArguments
        || call.arguments.size() > command.maxArguments)
        throw UsageError("usage: " + usageOf(command));
    return call;
}

} // namespace

// The usage here lacks the kestrane-cli prefix, which commandHelpText adds.
std::vector<CommandDoc> commandDocs()
{
    std::vector<CommandDoc> docs;
    for (const Command &command : commands())
        docs.push_back({ std::string(command.name) + " " + command.usage, command.what });
    return docs;
}

// Notices hold stored text; the failure carries it as UTF-8.
void failWith(const Notice &notice)
{
    throw CommandFailure(storedToUtf8(notice.text));
}

// A path that cannot be checked counts as no library file.
void requireLibraryFile(const std::string &path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw CommandFailure("no library file " + path);
}

// Replaces any library the session held. Read access opens the header read-only, and Write access
// opens it for a command. A protected library is unlocked with ClearPassword::Replace only when
// writing and when the header gives no read-only reason, and with Keep otherwise; load follows.
// Every StoreError becomes a CommandFailure.
void CommandSession::open(const std::string &path, Access access, PasswordInput &passwords)
{
    requireLibraryFile(path);
    library_ = Library(LibraryPaths::ofFile(path));
    try {
        const LibraryHeader header = library_.openHeader(
            access == Access::Read ? Library::Access::ReadOnly : Library::Access::Command);
        if (header.isProtected) {
            const bool writes = access == Access::Write && header.readOnlyReason.empty();
            unlockLibrary(path, passwords, writes ? ClearPassword::Replace : ClearPassword::Keep);
        }
        library_.load();
    } catch (const StoreError &error) {
        // The store's message names the file and the reason already.
        throw CommandFailure(error.what());
    }
}

// The whole argument must parse as a decimal number, so " 3" or "3x" is a usage error. Returns the
// one-based position of the first row with that record number, or 0: with record numbers 2, 5 and
// 7, "5" gives 2 and "4" gives 0.
int rowOfRecordIn(const RecordTable &table, const std::string &recordArgument)
{
    int number = 0;
    const char *end = recordArgument.data() + recordArgument.size();
    const auto [last, error] = std::from_chars(recordArgument.data(), end, number);
    if (error != std::errc() || last != end)
        throw UsageError("RECORD must be a record number, as list shows it: " + recordArgument);
    const auto found = std::find_if(table.begin(), table.end(), [&](const RecordRow &row) {
        return row.recordNumber == number;
    });
    return found == table.end() ? 0 : int(found - table.begin()) + 1;
}

int CommandSession::rowOfRecord(const std::string &recordArgument) const
{
    const int row = rowOfRecordIn(library_.table(), recordArgument);
    if (row == 0)
        throw CommandFailure("no note in record " + recordArgument);
    return row;
}

// The record number returned is the one parsed, once a row with it is known to exist.
int CommandSession::recordOf(const std::string &recordArgument) const
{
    return library_.table()[size_t(rowOfRecord(recordArgument) - 1)].recordNumber;
}

// The given name is converted and trimmed, then must equal one of the list's names exactly. The
// stored form is returned, while the error shows the name as given.
std::string CommandSession::existingCategory(const std::string &given) const
{
    const std::string name = trimBlanks(utf8ToStored(given));
    const std::vector<std::string> names = categoryNamesOr(library_.paths().categoryFile);
    if (std::find(names.begin(), names.end(), name) == names.end())
        throw CommandFailure("no category named " + given);
    return name;
}

// help and --version are answered only as the first word, before any command lookup. Both password
// inputs are built, and --password-stdin picks standard input. UsageError exits with 2 and prints
// its text as is; every other std::exception exits with 1 through oneLine.
int runCommandLine(const std::vector<std::string> &args, std::istream &in, std::ostream &out,
                   std::ostream &err)
{
    if (!args.empty() && (args[0] == "help" || args[0] == "--help" || args[0] == "-h")) {
        out << commandHelpText();
        return 0;
    }
    if (!args.empty() && args[0] == "--version") {
        out << "kestrane-cli " << build::VERSION << "\n";
        return 0;
    }
    const auto &table = commands();
    const auto command = args.empty()
        ? table.end()
        : std::find_if(table.begin(), table.end(),
                       [&](const Command &c) { return args[0] == c.name; });
    if (command == table.end()) {
        // An unknown or missing command exits with 2, like a usage error.
        err << "kestrane-cli: " << (args.empty() ? "no command" : "unknown command " + args[0])
            << " (kestrane-cli help lists the commands)\n";
        return 2;
    }
    try {
        ParsedCall parsed = parseCall(*command, args);
        StreamPasswordInput stdinPasswords(in);
        TerminalPasswordInput terminalPasswords;
        PasswordInput &passwords = parsed.options.contains(kPasswordStdin)
            ? static_cast<PasswordInput &>(stdinPasswords)
            : terminalPasswords;
        CommandCall call { std::move(parsed.arguments), std::move(parsed.options), passwords, out,
                           err };
        command->run(call);
    } catch (const UsageError &error) {
        err << "kestrane-cli: " << error.what() << "\n";
        return 2;
    } catch (const CommandFailure &error) {
        err << "kestrane-cli: " << oneLine(error.what()) << "\n";
        return 1;
    } catch (const std::exception &error) {
        err << "kestrane-cli: " << oneLine(error.what()) << "\n";
        return 1;
    }
    // Flushed first, so that a write error of still-buffered output shows in the stream's state
    // and gives exit 1.
    out.flush();
    return out ? 0 : 1;
}

} // namespace kestrane
