#include "shell/CommandLine.h"

#include "BuildInfo.h"

#include "formats/Cp1252.h"
#include "formats/LibraryFile.h"
#include "formats/Text.h"
#include "search/Search.h"
#include "shell/AttachmentCommands.h"
#include "shell/ExchangeCommands.h"
#include "shell/LibraryCommands.h"
#include "shell/OpenLibrary.h"
#include "shell/PasswordCommand.h"
#include "store/Library.h"
#include "store/NoteBodies.h"
#include "store/Notes.h"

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

std::string replaceAll(std::string_view text, std::string_view what, std::string_view with)
{
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    for (auto hit = text.find(what); hit != std::string_view::npos; hit = text.find(what, pos)) {
        out.append(text.substr(pos, hit - pos)).append(with);
        pos = hit + what.size();
    }
    return out.append(text.substr(pos));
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
    CommandSession session;
    session.state().libraryRootPath = target.folder;
    libnameOk(session.ctx(), target.name);
    const AppState &s = session.state();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(s.currentFilePath, ec)
        || !std::filesystem::is_regular_file(s.categoryFilePath, ec))
        throw CommandFailure(target.folder + target.name + ".dvk could not be created");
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
             << "protected: " << (header.isProtected ? "yes" : "no") << "\n";
}

void runList(CommandCall &call)
{
    CommandSession session;
    session.open(call.arguments[0], CommandSession::Access::Read, call.passwords);
    // Written a block at a time: a listing of the largest library is megabytes long.
    std::string listing;
    for (const RecordRow &row : session.state().recordTable) {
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
    const RecordRow &note = session.state().recordTable[size_t(row - 1)];
    call.out << "title: " << terminalLine(note.title) << "\n"
             << "category: " << terminalLine(note.category) << "\n\n"
             << terminalText(noteBody(session.state(), row)) << "\n";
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

void checkStorable(const CommandCall &call)
{
    if (call.options.count("--replace-unsupported"))
        return;
    std::vector<std::string> texts(call.arguments.begin() + 1, call.arguments.end());
    for (const char *option : { "--title", "--body" })
        if (const auto given = call.options.find(option); given != call.options.end())
            texts.push_back(given->second);
    for (const std::string &text : texts) {
        const std::string character = firstUnstorableCharacter(text);
        if (!character.empty())
            throw CommandFailure("\"" + character
                                 + "\" cannot be stored in a library, which holds Windows-1252 "
                                   "text (--replace-unsupported stores such characters as \"?\")");
    }
}

void checkNoteLengths(const std::string &title, const std::string &body)
{
    if (trimBlanks(title).empty())
        throw UsageError("the title is empty");
    if (trimBlanks(title).size() > size_t(TITLE_WIDTH))
        throw CommandFailure("the title is longer than 60 characters");
    if (trimBlanks(body).size() > size_t(BODY_WIDTH))
        throw CommandFailure("the body is longer than 12000 characters");
}

namespace {

void runAdd(CommandCall &call)
{
    checkStorable(call);
    const std::string title = storedText(call.arguments[1]);
    const std::string body = call.arguments.size() > 2 ? storedText(call.arguments[2]) : "";
    checkNoteLengths(title, body);

    CommandSession session;
    session.open(call.arguments[0], CommandSession::Access::Write, call.passwords);
    if (const auto category = call.options.find("--category"); category != call.options.end())
        session.useCategoryForNewNotes(category->second);
    if (!addNote(session.ctx()))
        throw CommandFailure("the note could not be added");
    const int number = session.state().currentRecordNumber;
    session.editor().setTitle(title);
    session.editor().setBody(body);
    if (!saveCurrentNote(session.ctx()))
        throw CommandFailure("the note could not be saved");
    call.out << number << "\n";
}

void runDelete(CommandCall &call)
{
    CommandSession session;
    session.open(call.arguments[0], CommandSession::Access::Write, call.passwords);
    session.chooseRecord(call.arguments[1]);
    if (!deleteNote(session.ctx()))
        throw CommandFailure("the note could not be deleted");
}

void runSearch(CommandCall &call)
{
    CommandSession session;
    session.open(call.arguments[0], CommandSession::Access::Read, call.passwords);
    const AppState &s = session.state();
    std::string listing;
    for (const MatchRow &match : findMatches(s, utf8ToCp1252(call.arguments[1])))
        appendListingLine(listing, s.recordTable[size_t(match.row - 1)].recordNumber, match.title);
    call.out << listing;
}

void runCategories(CommandCall &call)
{
    CommandSession session;
    session.open(call.arguments[0], CommandSession::Access::Read, call.passwords);
    for (const TreeNode &node : session.navigator().categoryNodes)
        call.out << terminalLine(node.text) << "\n";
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
};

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
          "LIB TITLE [BODY] [--category NAME] [--replace-unsupported]",
          2,
          3,
          { "--category" },
          runAdd,
          { "--replace-unsupported" } },
        { "delete", "LIB RECORD", 2, 2, {}, runDelete },
        { "search", "LIB KEY", 2, 2, {}, runSearch },
        { "categories", "LIB", 1, 1, {}, runCategories },
        { "attach",
          "LIB RECORD FILE... [--replace]",
          3,
          kAnyNumber,
          {},
          runAttach,
          { "--replace" } },
        { "link", "LIB RECORD (URL | --email ADDRESS)", 2, 3, { "--email" }, runLink },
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
          runCategory },
        { "assign", "LIB RECORD CATEGORY", 3, 3, {}, runAssign },
        { "edit",
          "LIB RECORD [--title T] [--body B] [--replace-unsupported]",
          2,
          2,
          { "--title", "--body" },
          runEdit,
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
            call.options[arg] = args[++i];
        } else {
            call.arguments.push_back(arg);
        }
    }
    if (call.arguments.size() < command.minArguments
        || call.arguments.size() > command.maxArguments)
        throw UsageError("usage: " + usageOf(command));
    return call;
}

} // namespace

Answer CommandSession::TerminalPrompter::ask(const std::string &text, const std::string &, Buttons)
{
    if (accepted.contains(text))
        return Answer::Ok;
    throw CommandFailure(oneLine(cp1252ToUtf8(text)));
}

CommandSession::CommandSession()
    : session_(prompter_, files_, desktop_, desktop_, desktop_)
{
    // Commands print from the note table; a second copy of every title would only cost.
    session_.navigator.keepTitles = false;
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
    AppState &s = state();
    s.currentFilePath = path;
    s.currentFileTitle = path.substr(path.rfind('/') + 1);
    try {
        try {
            openLibraryFile(ctx(), access == Access::Read);
        } catch (const LibraryLocked &) {
            const bool writes = access == Access::Write && s.readOnlyReason.empty();
            unlockLibrary(path, passwords, writes ? ClearPassword::Replace : ClearPassword::Keep);
            loadOpenedLibrary(ctx());
        }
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
    const int row = rowOfRecordIn(session_.state.recordTable, recordArgument);
    if (row == 0)
        throw CommandFailure("no note in record " + recordArgument);
    return row;
}

void CommandSession::useCategoryForNewNotes(const std::string &given)
{
    const std::string name = trimBlanks(utf8ToCp1252(given));
    const auto &nodes = navigator().categoryNodes;
    const bool known = std::any_of(nodes.begin(), nodes.end(),
                                   [&](const TreeNode &node) { return node.text == name; });
    if (!known)
        throw CommandFailure("no category named " + given);
    state().newNoteCategory = name;
}

void CommandSession::chooseRecord(const std::string &recordArgument)
{
    const int row = rowOfRecord(recordArgument);
    navigator().selectNote(row - 1);
    if (state().currentRecordNumber != state().recordTable[size_t(row - 1)].recordNumber)
        throw CommandFailure("the note in record " + recordArgument + " could not be chosen");
}

namespace {

// The escape of a control character, or nothing for a character shown as it is.
std::string_view escapeOf(unsigned char c, char (&hex)[5])
{
    switch (c) {
    case '\\':
        return "\\\\";
    case '\t':
        return "\\t";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    default:
        break;
    }
    // C0, DEL, and the five codes Windows-1252 leaves undefined, which decode to C1 controls.
    const bool control
        = c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
    if (!control)
        return {};
    static constexpr char digits[] = "0123456789abcdef";
    hex[0] = '\\';
    hex[1] = 'x';
    hex[2] = digits[c >> 4];
    hex[3] = digits[c & 0x0F];
    hex[4] = '\0';
    return { hex, 4 };
}

// Printable ASCII but the backslash: shown byte for byte, the same in UTF-8.
bool isPlainAscii(std::string_view stored)
{
    for (const char c : stored) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7E || byte == '\\')
            return false;
    }
    return true;
}

// Appends the text for the terminal: runs that need no escape are converted as they stand.
void appendEscaped(std::string &out, std::string_view stored, bool keepLineBreaks)
{
    // Most titles hold nothing to escape or convert: those are appended whole.
    if (isPlainAscii(stored)) {
        out += stored;
        return;
    }
    char hex[5];
    size_t run = 0; // the first byte not yet appended
    for (size_t k = 0; k < stored.size(); ++k) {
        const auto c = static_cast<unsigned char>(stored[k]);
        const bool lineBreak
            = keepLineBreaks && c == '\r' && k + 1 < stored.size() && stored[k + 1] == '\n';
        const std::string_view escape = lineBreak ? std::string_view("\n") : escapeOf(c, hex);
        if (escape.empty() || (keepLineBreaks && c == '\n'))
            continue;
        appendCp1252AsUtf8(out, stored.substr(run, k - run));
        out += escape;
        k += lineBreak ? 1 : 0;
        run = k + 1;
    }
    appendCp1252AsUtf8(out, stored.substr(run));
}

std::string escapeForTerminal(std::string_view stored, bool keepLineBreaks)
{
    std::string out;
    appendEscaped(out, stored, keepLineBreaks);
    return out;
}

} // namespace

std::string terminalLine(std::string_view stored)
{
    return escapeForTerminal(stored, false);
}

void appendTerminalLine(std::string &out, std::string_view stored)
{
    appendEscaped(out, stored, false);
}

std::string terminalText(const std::string &stored)
{
    return escapeForTerminal(stored, true);
}

std::string terminalName(const std::string &name)
{
    std::string out;
    char hex[5];
    for (size_t k = 0; k < name.size(); ++k) {
        const auto c = static_cast<unsigned char>(name[k]);
        const auto next = k + 1 < name.size() ? static_cast<unsigned char>(name[k + 1]) : 0;
        if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
            // A C1 control in UTF-8.
            out += "\\u00";
            out += "0123456789abcdef"[next >> 4];
            out += "0123456789abcdef"[next & 0x0F];
            ++k;
        } else if (c < 0x80 && !escapeOf(c, hex).empty()) {
            out += escapeOf(c, hex);
        } else {
            out += char(c);
        }
    }
    return out;
}

std::string storedText(const std::string &typed)
{
    return replaceAll(replaceAll(utf8ToCp1252(typed), "\r\n", "\n"), "\n", "\r\n");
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
        CommandCall call { std::move(parsed.arguments), std::move(parsed.options), passwords, out };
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
