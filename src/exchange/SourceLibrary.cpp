#include "exchange/SourceLibrary.h"

#include "formats/Cp1252.h"
#include "search/Search.h"
#include "store/Library.h"
#include "store/NoteRows.h"
#include "store/Notes.h"

namespace kestrane {
namespace {

// The source's names from the path of its library file.
void setSourcePath(AppState &s, const std::string &path)
{
    s.sourceFilePath = path;
    s.sourceFileTitle = fileNameOf(path);
    s.sourceFileDir = path.substr(0, path.size() - s.sourceFileTitle.size());
    std::string name = s.sourceFileTitle;
    if (name.size() > 4 && name.ends_with(".dvk"))
        name.resize(name.size() - 4);
    s.sourceFolderName = name + " Library";
    s.sourceFolderPath = s.sourceFileDir + s.sourceFolderName + "/";
}

void forgetSource(AppState &s)
{
    s.sourceTable.clear();
    s.sourceRow = 0;
    s.sourceRecordNumber = 0;
}

// A source chosen anew or closed ends a prompt still asking for the one before, which
// would otherwise check its answer against the open library.
void withdrawSourcePrompt(Context &ctx)
{
    if (!ctx.state.passwordForMerge)
        return;
    ctx.state.passwordForMerge = false;
    ctx.passwordGate.closePasswordPrompt();
}

std::string cannotRead(const AppState &s, const std::string &reason)
{
    return "The library " + utf8ToCp1252(s.sourceFileTitle) + " cannot be read.\n"
        + utf8ToCp1252(reason);
}

} // namespace

void chooseSourceLibrary(Context &ctx, AddNotesView &view)
{
    const auto chosen = ctx.files.chooseFileToOpen(
        { "Open", KESTRANE_FILE_FILTER, ctx.folders.programFolder() + "UserFiles/", "" });
    if (chosen)
        openSourceLibrary(ctx, view, *chosen);
}

bool openSourceLibrary(Context &ctx, AddNotesView &view, const std::string &path)
{
    AppState &s = ctx.state;
    withdrawSourcePrompt(ctx);
    forgetSource(s);
    view.setSourceTitles({});
    view.setAddEnabled(false);
    setSourcePath(s, path);
    LibraryHeader header;
    try {
        header = peekLibraryHeader(path);
    } catch (const StoreError &error) {
        ctx.prompter.ask(cannotRead(s, error.what()), "Error", Buttons::Ok);
        return false;
    }
    if (header.isDamaged) {
        ctx.prompter.ask(cannotRead(s, std::string(DAMAGED_HEADER_REASON) + "."), "Error",
                         Buttons::Ok);
        return false;
    }
    // A new library's count of 0 stands for its one note; the source is not written.
    s.sourceLastRecordNumber = header.lastRecordNumber;
    s.sourceRecordNumber = 2;
    if (header.isProtected) {
        // The prompt's Submit loads the source once the right password is given.
        s.passwordAttempts = 0;
        s.passwordForMerge = true;
        ctx.passwordGate.askLibraryPassword(s.sourceFileTitle);
        return false;
    }
    return loadSourceLibrary(ctx, view);
}

bool loadSourceLibrary(Context &ctx, AddNotesView &view)
{
    AppState &s = ctx.state;
    try {
        LibraryFile file(s.sourceFilePath, LibraryFile::Mode::ReadOnly);
        // A file without a single note slot holds nothing to add.
        const int notes = std::min(int(s.sourceLastRecordNumber) - 1, file.slotsHeld() - 1);
        s.sourceTable = readNoteRows(file, std::max(0, notes));
        file.close();
    } catch (const StoreError &error) {
        forgetSource(s);
        ctx.prompter.ask(cannotRead(s, error.what()), "Error", Buttons::Ok);
        return false;
    }
    sortRecordTable(s.sourceTable, 1, int(s.sourceTable.size()));
    std::vector<std::string> titles;
    titles.reserve(s.sourceTable.size());
    for (const RecordRow &row : s.sourceTable)
        titles.push_back(row.title.str());
    view.setSourceTitles(titles);
    if (!titles.empty())
        view.selectSourceEntry(0);
    if (ctx.navigator.resultListVisible())
        filterByCategory(ctx);
    return true;
}

void chooseSourceNote(Context &ctx, AddNotesView &view, int entry)
{
    AppState &s = ctx.state;
    if (entry < 0 || entry >= int(s.sourceTable.size()))
        return;
    s.sourceRow = static_cast<int16_t>(entry + 1);
    s.sourceRecordNumber = s.sourceTable[size_t(entry)].recordNumber;
    view.setAddEnabled(true);
}

void closeSourceLibrary(Context &ctx, AddNotesView &view)
{
    withdrawSourcePrompt(ctx);
    forgetSource(ctx.state);
    view.setSourceTitles({});
    view.setAddEnabled(false);
}

} // namespace kestrane
