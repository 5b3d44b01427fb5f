#include "exchange/AddFromSource.h"

#include "attachments/AttachmentFolder.h"
#include "formats/Cp1252.h"
#include "formats/FolderName.h"
#include "formats/LibraryFile.h"
#include "formats/Text.h"
#include "search/Search.h"
#include "store/Notes.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace kestrane {
namespace {

constexpr const char *kNotAdded = "The note could not be added.";

struct CopiedFolder
{
    bool failed = false;
    std::string name; // "" when the note comes without a folder
};

// Copies the source row's attachment folder into the open library's folder under a name
// no entry there has.
CopiedFolder copyAttachmentFolder(Context &ctx, const RecordRow &row)
{
    const AppState &s = ctx.state;
    const std::string name = cp1252ToUtf8(trimBlanks(row.folderName));
    if (row.folderFlag != 1 || !isSafeFolderName(name)
        || !ctx.fileOps.folderExists(s.sourceFolderPath + name))
        return {};
    const auto copyName = makeFreeFolder(ctx.fileOps, s.libraryFolderPath, name);
    if (!copyName)
        return { true, {} };
    const std::string copy = s.libraryFolderPath + *copyName;
    if (ctx.fileOps.copyFolder(s.sourceFolderPath + name, copy, false))
        return { false, *copyName };
    std::error_code ec;
    std::filesystem::remove_all(copy, ec);
    return { true, {} };
}

// The source is only read: its note's body comes from its file when the note is added.
std::string sourceBody(const AppState &s, const RecordRow &row)
{
    const LibraryFile file(s.sourceFilePath, LibraryFile::Mode::ReadOnly);
    return loadText(file.readRecord(row.recordNumber).body, FieldKind::Shifted);
}

NoteRecord recordFrom(const RecordRow &row, const std::string &body, const std::string &category,
                      const std::string &folderName)
{
    NoteRecord record;
    storeText(record.title, trimBlanks(row.title), FieldKind::Shifted);
    storeText(record.body, trimBlanks(body), FieldKind::Shifted);
    storeText(record.category, category, FieldKind::Shifted);
    storeText(record.folderName, utf8ToCp1252(folderName), FieldKind::Plain);
    record.folderFlag = folderName.empty() ? 0 : 1;
    return record;
}

} // namespace

bool addNoteFromSource(Context &ctx)
{
    AppState &s = ctx.state;
    if (s.sourceRow < 1 || s.sourceRow > int(s.sourceTable.size()))
        return false;
    if (s.noteDirty && !saveCurrentNote(ctx))
        return false;
    const RecordRow row = s.sourceTable[size_t(s.sourceRow - 1)];
    std::string body;
    try {
        body = sourceBody(s, row);
    } catch (const StoreError &error) {
        ctx.prompter.ask(std::string(kNotAdded) + "\n" + error.what(), "Error", Buttons::Ok);
        return false;
    }
    ctx.busy.setBusy(true);
    const CopiedFolder folder = copyAttachmentFolder(ctx, row);
    if (folder.failed) {
        ctx.busy.setBusy(false);
        ctx.prompter.ask(std::string(kNotAdded) + "\nIts attachments could not be copied.", "Error",
                         Buttons::Ok);
        return false;
    }
    const bool added
        = appendNoteRecord(ctx, recordFrom(row, body, s.newNoteCategory, folder.name), kNotAdded);
    if (!added && !folder.name.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(s.libraryFolderPath + folder.name, ec);
    }
    ctx.busy.setBusy(false);
    return added;
}

bool addChosenSourceNote(Context &ctx, AddNotesView &view, bool refilter)
{
    view.setAddEnabled(false);
    const bool added = addNoteFromSource(ctx);
    if (refilter && ctx.navigator.resultListVisible())
        filterByCategory(ctx);
    return added;
}

} // namespace kestrane
