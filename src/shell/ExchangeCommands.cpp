#include "shell/ExchangeCommands.h"

#include "exchange/AddFromSource.h"
#include "exchange/Export.h"
#include "exchange/Import.h"
#include "exchange/SourceLibrary.h"
#include "formats/Cp1252.h"
#include "shell/PasswordCommand.h"
#include "store/Library.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace kestrane {
namespace {

bool entryExists(const std::string &path)
{
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

// The add-notes window's list, which a command does not show.
class UnshownSourceList : public AddNotesView
{
public:
    void setSourceTitles(const std::vector<std::string> &) override { }
    void selectSourceEntry(int) override { }
    void setAddEnabled(bool) override { }
};

// The source's rows (from 1) of the record numbers given, all checked before any is added.
std::vector<int16_t> sourceRowsOf(const AppState &s, const std::vector<std::string> &records)
{
    std::vector<int16_t> rows;
    for (const std::string &record : records) {
        const int row = rowOfRecordIn(s.sourceTable, record);
        if (row == 0)
            throw CommandFailure("no note in record " + record + " of " + s.sourceFilePath);
        rows.push_back(static_cast<int16_t>(row));
    }
    return rows;
}

} // namespace

void runExport(CommandCall &call)
{
    const std::string &target = call.arguments[1];
    if (!call.options.contains("--replace") && entryExists(target))
        throw CommandFailure(target + " exists already (--replace replaces it)");
    CommandSession session;
    session.open(call.arguments[0], CommandSession::Access::Read, call.passwords);
    const auto encoding
        = call.options.contains("--utf8") ? ExportEncoding::Utf8 : ExportEncoding::Cp1252;
    try {
        writeExportFile(session.state(), target, encoding);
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
    if (const std::string problem = libraryNameProblem(target.name); !problem.empty())
        throw CommandFailure(cp1252ToUtf8(problem));
    const std::string base = target.folder + target.name;
    const bool exists = entryExists(base + ".dvk") || entryExists(base + " Library");
    if (exists && !call.options.contains("--replace"))
        throw CommandFailure(base + ".dvk exists already (--replace replaces it)");
    CommandSession session;
    session.state().libraryRootPath = target.folder;
    if (!importFileAsLibrary(session.ctx(), target.name, text,
                             exists ? ExistingLibrary::Replace : ExistingLibrary::Refuse))
        throw CommandFailure(base + ".dvk could not be made");
    call.out << "notes: " << session.state().lastRecordNumber - 1 << "\n";
}

void runMerge(CommandCall &call)
{
    const std::string &target = call.arguments[0];
    const std::string &source = call.arguments[1];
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
    if (const auto category = call.options.find("--category"); category != call.options.end())
        session.useCategoryForNewNotes(category->second);
    AppState &s = session.state();
    UnshownSourceList list;
    if (!openSourceLibrary(session.ctx(), list, source)) {
        // A protected source waits for its password, which was checked above.
        if (!s.passwordForMerge || !sourcePassword || !loadSourceLibrary(session.ctx(), list))
            throw CommandFailure(source + " could not be opened");
    }
    const std::vector<int16_t> rows = sourceRowsOf(
        s, std::vector<std::string>(call.arguments.begin() + 2, call.arguments.end()));
    for (const int16_t row : rows) {
        s.sourceRow = row;
        if (!addNoteFromSource(session.ctx()))
            throw CommandFailure("the note could not be added");
        call.out << s.lastRecordNumber << "\n";
    }
}

} // namespace kestrane
