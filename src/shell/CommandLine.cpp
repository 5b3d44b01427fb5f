#include "shell/CommandLine.h"

#include "BuildInfo.h"

#include "categories/CategoryList.h"
#include "formats/Cp1252.h"
#include "formats/LibraryFile.h"
#include "formats/StoredText.h"
#include "formats/Text.h"
#include "search/Search.h"
#include "shell/AttachmentCommands.h"
#include "shell/ExchangeCommands.h"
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

constexpr size_t kListingBlock = 64 * 1024;

// One line of a note listing: record number, a tab, the title.
void appendListingLine(std::string &listing, int recordNumber, std::string_view title)
{
    listing += std::to_string(recordNumber);
    listing += '\t';
    appendTerminalLine(listing, title);
    listing += '\n';
}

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
    call.out << "notes: " << header.lastRecordNumber - 1 << "\n"
             << "protected: " << (header.isProtected ? "yes" : "no") << "\n"
             << "damaged: " << (header.isDamaged ? "yes" : "no") << "\n";
}

void runList(CommandCall &call)
{
    CommandSession session;
    session.open(call.arguments[0], CommandSession::Access::Read, call.passwords);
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

void runShow(CommandCall &call)
{
    CommandSession session;
    session.open(call.arguments[0], CommandSession::Access::Read, call.passwords);
    const int row = session.rowOfRecord(call.arguments[1]);
    const RecordRow &note = session.library().table()[size_t(row - 1)];
    call.out << "title: " << terminalLine(note.title) << "\n"
             << "category: " << terminalLine(note.category) << "\n\n"
             << terminalText(session.library().body(row)) << "\n";
}

} // namespace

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

namespace {

// "the title is longer than 60 characters", and the stored length when a character stored
// as a reference makes it longer than it looks.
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

} // namespace

void checkNoteLengths(const std::string &title, const std::string &body)
{
    if (trimBlanks(title).empty())
        throw UsageError("the title is empty");
    checkLength(title, TITLE_WIDTH, "title");
    checkLength(body, BODY_WIDTH, "body");
}

namespace {

void runAdd(CommandCall &call)
{
    const std::string title = storedText(call.arguments[1]);
    const std::string body = call.arguments.size() > 2 ? storedText(call.arguments[2]) : "";
    checkNoteLengths(title, body);

    CommandSession session;
    session.open(call.arguments[0], CommandSession::Access::Write, call.passwords);
    const auto given = call.options.find("--category");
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

void runSearch(CommandCall &call)
{
    CommandSession session;
    session.open(call.arguments[0], CommandSession::Access::Read, call.passwords);
    std::string listing;
    for (const MatchRow &match : findMatches(session.library(), utf8ToStored(call.arguments[1])))
        appendListingLine(listing, match.record, match.title);
    call.out << listing;
}

void runCategories(CommandCall &call)
{
    CommandSession session;
    session.open(call.arguments[0], CommandSession::Access::Read, call.passwords);
    for (const std::string &name : categoryNamesOr(session.library().paths().categoryFile))
        call.out << terminalLine(name) << "\n";
}

struct Command
{
    const char *name;
    const char *usage; // the arguments, as shown in the usage line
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

const std::vector<Command> &commands()
{
    static const std::vector<Command> table = {
        { "new", "PATH", 1, 1, {}, runNew },
        { "info", "LIB", 1, 1, {}, runInfo },
        { "list", "LIB", 1, 1, {}, runList },
        { "show", "LIB RECORD", 2, 2, {}, runShow },
        { "add",
          "LIB TITLE [BODY] [--category NAME]",
          2,
          3,
          { "--category" },
          runAdd,
          // Accepted as ever, with nothing left to do: every character is stored.
          { "--replace-unsupported" },
          { 1, 2 } },
        { "delete", "LIB RECORD", 2, 2, {}, runDelete },
        { "search", "LIB KEY", 2, 2, {}, runSearch, {}, { 1 } },
        { "categories", "LIB", 1, 1, {}, runCategories },
        { "attach",
          "LIB RECORD FILE... [--replace]",
          3,
          kAnyNumber,
          {},
          runAttach,
          { "--replace" } },
        { "link", "LIB RECORD (URL | --email ADDRESS)", 2, 3, { "--email" }, runLink, {}, { 2 } },
        { "attachments", "LIB RECORD", 2, 2, {}, runAttachments },
        { "detach", "LIB RECORD FILE", 3, 3, {}, runDetach },
        { "unlink", "LIB RECORD N", 3, 3, {}, runUnlink },
        { "password", "LIB [--reminder TEXT]", 1, 1, { "--reminder" }, runPasswordCommand },
        { "export",
          "LIB FILE [--utf8] [--replace]",
          2,
          2,
          {},
          runExport,
          { "--utf8", "--replace" } },
        { "import", "FILE NEWLIB [--replace]", 2, 2, {}, runImport, { "--replace" } },
        { "merge",
          "LIB SOURCE RECORD... [--category NAME]",
          3,
          kAnyNumber,
          { "--category" },
          runMerge },
        { "category",
          "add LIB NAME | rename LIB OLD NEW | delete LIB NAME",
          3,
          4,
          {},
          runCategory,
          {},
          { 2, 3 } },
        { "assign", "LIB RECORD CATEGORY", 3, 3, {}, runAssign, {}, { 2 } },
        { "edit",
          "LIB RECORD [--title T] [--body B]",
          2,
          2,
          { "--title", "--body" },
          runEdit,
          // Accepted as ever, with nothing left to do: every character is stored.
          { "--replace-unsupported" } },
    };
    return table;
}

std::string usageOf(const Command &command)
{
    return std::string("kestrane-cli ") + command.name + " " + command.usage;
}

void printHelp(std::ostream &out)
{
    out << "Usage:\n";
    for (const Command &command : commands())
        out << "  " << usageOf(command) << "\n";
    out << "  kestrane-cli --version\n"
           "A protected library's password is typed on the terminal, which does not show it;\n"
           "with --password-stdin (any command) it is read from standard input, one a line\n"
           "(for password: the current one, then the new one; for merge: LIB's, then\n"
           "SOURCE's).\n";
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
            if (std::find(kTextOptions.begin(), kTextOptions.end(), arg) != kTextOptions.end())
                requireUtf8(args, i + 1);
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

void failWith(const Notice &notice)
{
    throw CommandFailure(storedToUtf8(notice.text));
}

void requireLibraryFile(const std::string &path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw CommandFailure("no library file " + path);
}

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

int CommandSession::recordOf(const std::string &recordArgument) const
{
    return library_.table()[size_t(rowOfRecord(recordArgument) - 1)].recordNumber;
}

std::string CommandSession::existingCategory(const std::string &given) const
{
    const std::string name = trimBlanks(utf8ToStored(given));
    const std::vector<std::string> names = categoryNamesOr(library_.paths().categoryFile);
    if (std::find(names.begin(), names.end(), name) == names.end())
        throw CommandFailure("no category named " + given);
    return name;
}

int runCommandLine(const std::vector<std::string> &args, std::istream &in, std::ostream &out,
                   std::ostream &err)
{
    if (!args.empty() && (args[0] == "help" || args[0] == "--help" || args[0] == "-h")) {
        printHelp(out);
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
    out.flush();
    return out ? 0 : 1;
}

} // namespace kestrane
