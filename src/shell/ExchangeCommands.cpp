/*
 * Runs the export, import and merge commands of the command-line tool. Each command checks its
 * arguments, options and files first, throwing UsageError for options that conflict and
 * CommandFailure for missing or existing files, so that most mistakes stop before a library is
 * opened or written. StoreError from the library code is turned into a CommandFailure that names
 * the file. Results go to call.out, and notices of files left out go to call.err.
 */
#include "shell/ExchangeCommands.h"

#include "exchange/AddFromSource.h"
#include "exchange/Export.h"
#include "exchange/Import.h"
#include "exchange/JsonExport.h"
#include "exchange/JsonImport.h"
#include "exchange/SourceLibrary.h"
#include "formats/StoredText.h"
#include "shell/PasswordCommand.h"
#include "shell/TerminalText.h"
#include "store/LibraryHeader.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace kestrane {
namespace {

bool entryExists(const std::string &path)
{
    // symlink_status counts a dangling link as an existing entry; a status that cannot be read
    // counts as no entry.
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// The source's rows (from 1) of the record numbers given, all checked before any is added.
std::vector<int16_t> sourceRowsOf(const SourceLibrary &source,
                                  const std::vector<std::string> &records)
{
    std::vector<int16_t> rows;
    for (const std::string &record : records) {
        const int row = rowOfRecordIn(source.table, record);
        // Row 0 means no note has that record; the throw comes before the caller adds anything.
        if (row == 0)
            throw CommandFailure("no note in record " + record + " of " + source.paths.file);
        rows.push_back(static_cast<int16_t>(row));
    }
    return rows;
}

// Opens and reads the source library, which a command only reads; a protected source was
// unlocked beforehand.
SourceLibrary readSource(const std::string &path, bool unlocked)
{
    SourceLibrary source;
    try {
        const LibraryHeader header = openSource(source, path);
        // A damaged source is refused with its header's reason, and a protected one is refused
        // unless its password was checked.
        if (header.isDamaged)
            failWith(cannotReadSource(source, header.readOnlyReason + "."));
        if (header.isProtected && !unlocked)
            throw CommandFailure(path + " could not be opened");
        loadSource(source);
    } catch (const StoreError &error) {
        failWith(cannotReadSource(source, error.what()));
    }
    return source;
}

std::string joinedNames(const std::vector<std::string> &names)
{
    // {"a", "b"} gives "a, b"; no names give "".
    std::string joined;
    for (const std::string &name : names)
        joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

// import --json: the library made from the document, and the attached files it names that
// were not brought, told on standard error.
void importJson(CommandCall &call, const LibraryPaths &paths)
{
    std::optional<std::string> filesFrom;
    if (const auto given = call.options.find("--files-from"); given != call.options.end()) {
        std::error_code ec;
        // --files-from must name an existing folder; without it importJsonLibrary gets no folder,
        // and the notice then points to the option.
        if (!std::filesystem::is_directory(given->second, ec))
            throw CommandFailure("no folder " + given->second);
        filesFrom = given->second;
    }
    const JsonImportedLibrary imported = importJsonLibrary(paths, call.arguments[0], filesFrom);
    if (imported.failure)
        failWith(*imported.failure);
    call.out << "notes: " << imported.notes << "\n";
    if (imported.notBrought.empty())
        return;
    call.err << "kestrane-cli: attached files not brought"
             << (filesFrom ? " (not in " + *filesFrom + ", or links): "
                           : " (--files-from names the old library's folder): ")
             << terminalName(joinedNames(imported.notBrought)) << "\n";
}

} // namespace

void runExport(CommandCall &call)
{
    const std::string &target = call.arguments[1];
    // Option conflicts and an existing target are refused before the library is opened.
    if (call.options.contains("--utf8") && call.options.contains("--json"))
        throw UsageError("--utf8 or --json, not both: the JSON document is UTF-8 anyway");
    if (!call.options.contains("--replace") && entryExists(target))
        throw CommandFailure(target + " exists already (--replace replaces it)");
    CommandSession session;
    // Opened for reading with the passwords the call was given.
    session.open(call.arguments[0], CommandSession::Access::Read, call.passwords);
    const auto encoding
        = call.options.contains("--utf8") ? ExportEncoding::Utf8 : ExportEncoding::Cp1252;
    try {
        // The tab-delimited export returns here; the JSON export succeeds even when attachments
        // are left out, and lists them on standard error.
        if (!call.options.contains("--json"))
            return writeExportFile(session.library(), target, encoding);
        const std::vector<std::string> leftOut = writeJsonExport(session.library(), target);
        if (!leftOut.empty())
            call.err << "kestrane-cli: attached files left out, as their names are not UTF-8: "
                     << terminalName(joinedNames(leftOut)) << "\n";
    } catch (const StoreError &error) {
        throw CommandFailure(target + " could not be written: " + error.what());
    }
}

void runImport(CommandCall &call)
{
    const std::string &text = call.arguments[0];
    std::error_code ec;
    if (!std::filesystem::is_regular_file(text, ec))
        throw CommandFailure("no file " + text);
    const NewLibraryName target = newLibraryName(call.arguments[1]);
    // The problem text is stored text and is shown as UTF-8.
    if (const std::string problem = libraryNameProblem(target.name); !problem.empty())
        throw CommandFailure(storedToUtf8(problem));
    const LibraryPaths paths = LibraryPaths::named(target.folder, target.name);
    const bool json = call.options.contains("--json");
    if (json && call.options.contains("--replace"))
        throw UsageError("--replace is for a tab-delimited file: a JSON document makes a new "
                         "library whole, with its attachment folders");
    if (!json && call.options.contains("--files-from"))
        throw UsageError("--files-from goes with --json");
    // Either the library file or its folder counts as existing. A JSON import never replaces; a
    // tab-delimited one replaces only with --replace, and then passes Replace.
    const bool exists = entryExists(paths.file) || entryExists(paths.folderItself());
    if (exists && json)
        throw CommandFailure(paths.file + " exists already");
    if (exists && !call.options.contains("--replace"))
        throw CommandFailure(paths.file + " exists already (--replace replaces it)");
    if (json)
        return importJson(call, paths);
    const ExistingLibrary existing = exists ? ExistingLibrary::Replace : ExistingLibrary::Refuse;
    const ImportedLibrary imported = importLibrary(paths, text, existing);
    if (imported.failure)
        failWith(*imported.failure);
    call.out << "notes: " << imported.notes << "\n";
}

void runMerge(CommandCall &call)
{
    const std::string &target = call.arguments[0];
    const std::string &source = call.arguments[1];
    // Both files are checked before any password is asked for.
    requireLibraryFile(target);
    requireLibraryFile(source);
    // Both passwords are read, the target's first, and checked before anything is written:
    // a wrong one for the source leaves the target as it was.
    KnownPasswordInput targetPassword(
        checkedPassword(target, "Password for " + fileNameOf(target) + ": ", call.passwords));
    const std::optional<std::string> sourcePassword = checkedPassword(
        source, "Password for the source " + fileNameOf(source) + ": ", call.passwords);
    CommandSession session;
    session.open(target, CommandSession::Access::Write, targetPassword);
    const auto given = call.options.find("--category");
    // The --category name is resolved through the target's session; without the option the
    // category is an empty string.
    const std::string category
        = given == call.options.end() ? std::string() : session.existingCategory(given->second);
    const SourceLibrary library = readSource(source, sourcePassword.has_value());
    // Every record after the two paths is resolved before the first note is added.
    const std::vector<int16_t> rows = sourceRowsOf(
        library, std::vector<std::string>(call.arguments.begin() + 2, call.arguments.end()));
    for (const int16_t row : rows) {
        const AddedFromSource from = addNoteFromSource(session.library(), library, row, category);
        // A failure ends the command at that note; the records of the notes added before it have
        // already been printed.
        if (from.added.failure)
            failWith(*from.added.failure);
        call.out << from.added.record << "\n";
        if (!from.leftOutLinks.empty())
            call.err << "kestrane-cli: " << terminalName(leftOutLinksMessage(from.leftOutLinks))
                     << "\n";
    }
}

} // namespace kestrane
