#include "store/Notes.h"

#include "formats/Cp1252.h"
#include "formats/LibraryFile.h"
#include "formats/Text.h"
#include "store/Library.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace kestrane {
namespace {

// Slots moved or read per block: large enough to run at copy speed, small enough
// that loading the largest library holds little besides its texts.
constexpr int kBlockSlots = 256;
// Slots mapped at once while loading: the mapping is dropped after each stretch, so the
// file's pages do not add up in memory beside the texts made from them.
constexpr int kLoadSlots = 1024;

std::span<const char> fieldAt(const char *slot, int offset, int width)
{
    return { slot + offset, size_t(width) };
}

void fillRow(RecordRow &row, const char *slot, int recordNumber)
{
    row.recordNumber = static_cast<int16_t>(recordNumber);
    loadTextInto(row.title, fieldAt(slot, OFFSET_TITLE, TITLE_WIDTH), FieldKind::Shifted);
    loadTextInto(row.body, fieldAt(slot, OFFSET_BODY, BODY_WIDTH), FieldKind::Shifted);
    loadTextInto(row.category, fieldAt(slot, OFFSET_CATEGORY, CATEGORY_WIDTH), FieldKind::Shifted);
    row.folderFlag = readInt16(slot + OFFSET_FOLDER_FLAG);
    loadTextInto(row.folderName, fieldAt(slot, OFFSET_FOLDER_NAME, FOLDER_NAME_WIDTH),
                 FieldKind::Plain);
}

// Fills the table from the file. The rows of the previous load are reused, texts and all:
// a reload after a save or a delete then writes into memory the program already has.
void readTable(const std::string &path, int notes, RecordTable &table)
{
    LibraryFile file(path, LibraryFile::Mode::ReadOnly);
    table.resize(size_t(notes));
    for (int first = 2; first <= notes + 1; first += kLoadSlots) {
        const int count = std::min(kLoadSlots, notes + 2 - first);
        SlotView slots(file, first, count);
        for (int k = 0; k < count; ++k)
            fillRow(table[size_t(first + k - 2)], slots.slot(first + k), first + k);
    }
    file.close();
}

std::vector<std::string> titlesOf(const RecordTable &table)
{
    std::vector<std::string> titles;
    titles.reserve(table.size());
    for (const auto &row : table)
        titles.push_back(row.title);
    return titles;
}

void reportWriteFailure(Context &ctx, const StoreError &error, const char *what)
{
    ctx.prompter.ask(std::string(what) + "\n" + utf8ToCp1252(error.what()), "Error", Buttons::Ok);
}

void showFirstNote(Context &ctx)
{
    AppState &s = ctx.state;
    if (s.recordTable.empty()) {
        s.currentRecordNumber = 0;
        ctx.editor.setTitle("");
        ctx.editor.setBody("");
        ctx.navigator.selectNote(-1);
        // Emptied boxes are no edit of a note.
        s.noteDirty = false;
        s.titleChanged = false;
        return;
    }
    s.currentRow = 1;
    s.currentRecordNumber = s.recordTable.front().recordNumber;
    ctx.editor.setTitle(s.recordTable.front().title);
    ctx.editor.setBody(s.recordTable.front().body);
    // The boxes now show the stored note: nothing to save when the list shows it.
    s.noteDirty = false;
    s.titleChanged = false;
    ctx.navigator.selectNote(0);
}

} // namespace

void deriveLibraryPaths(AppState &state)
{
    const auto slash = state.currentFilePath.rfind('/');
    state.currentFileDir
        = slash == std::string::npos ? std::string() : state.currentFilePath.substr(0, slash + 1);
    state.libraryFolderName = removeAll(state.currentFileTitle, ".dvk") + " Library";
    state.libraryFolderPath = state.currentFileDir + state.libraryFolderName + "/";
    state.categoryFilePath = state.libraryFolderPath + "category.log";
}

void setLibraryPath(AppState &state, const std::string &path)
{
    state.currentFilePath = path;
    state.currentFileTitle = fileNameOf(path);
    deriveLibraryPaths(state);
}

std::string recordsPanelText(const AppState &state)
{
    return " " + std::to_string(state.lastRecordNumber - 1) + " Records";
}

void loadLibrary(Context &ctx)
{
    AppState &s = ctx.state;
    s.noteDirty = false;
    const int notes = std::max(0, s.lastRecordNumber - 1);
    try {
        readTable(s.currentFilePath, notes, s.recordTable);
    } catch (const StoreError &) {
        // Half-read rows would name the wrong records: show none rather than those.
        s.recordTable.clear();
        ctx.navigator.setNoteList({});
        throw;
    }
    if (s.addPending) {
        ctx.navigator.setNoteList(titlesOf(s.recordTable));
        return;
    }
    sortRecordTable(s.recordTable, 1, int(s.recordTable.size()));
    ctx.navigator.setNoteList(titlesOf(s.recordTable));
    showFirstNote(ctx);
    ctx.status.setRecordsPanel(recordsPanelText(s));
}

bool saveCurrentNote(Context &ctx)
{
    AppState &s = ctx.state;
    s.addPending = false;
    if (!s.noteDirty || s.currentRecordNumber == 0)
        return true;
    const bool reload = s.titleChanged;
    const std::string body = trimBlanks(ctx.editor.body());
    try {
        LibraryFile file(s.currentFilePath, LibraryFile::Mode::ReadWrite);
        file.updateHeaderCount(s.lastRecordNumber);
        NoteRecord record = file.readRecord(s.currentRecordNumber);
        record.number = s.currentRecordNumber;
        if (reload)
            storeText(record.title, trimBlanks(ctx.editor.title()), FieldKind::Shifted);
        storeText(record.body, body, FieldKind::Shifted);
        file.writeRecord(s.currentRecordNumber, record);
        file.close();
    } catch (const StoreError &error) {
        reportWriteFailure(ctx, error, "The note could not be saved.");
        return false;
    }
    if (s.currentRow >= 1 && s.currentRow <= int(s.recordTable.size()))
        s.recordTable[size_t(s.currentRow - 1)].body = body.substr(0, BODY_WIDTH);
    if (reload) {
        try {
            loadLibrary(ctx);
        } catch (const StoreError &) {
            // The note is written; the list keeps its last state until the next load.
        }
    }
    s.noteDirty = false;
    ctx.toolbar.setSaveButtonEnabled(false);
    return true;
}

bool addNote(Context &ctx)
{
    AppState &s = ctx.state;
    if (ctx.navigator.noteListCount() == 0)
        s.lastRecordNumber = 2;
    if (s.noteDirty && !saveCurrentNote(ctx))
        return false;
    if (s.lastRecordNumber >= MAX_RECORD_NUMBER) {
        ctx.prompter.ask("This library is full.", "Error", Buttons::Ok);
        return false;
    }
    const int16_t number = static_cast<int16_t>(s.lastRecordNumber + 1);
    try {
        LibraryFile file(s.currentFilePath, LibraryFile::Mode::ReadWrite);
        NoteRecord blank;
        blank.number = number;
        storeText(blank.category, s.newNoteCategory, FieldKind::Shifted);
        file.writeRecord(number, blank);
        file.close();
    } catch (const StoreError &error) {
        reportWriteFailure(ctx, error, "The note could not be saved.");
        return false;
    }
    s.lastRecordNumber = number;
    s.currentRecordNumber = number;
    s.addPending = true;
    try {
        loadLibrary(ctx);
    } catch (const StoreError &) {
        // The blank record is written; the list shows it from the next load.
    }
    s.currentRow = static_cast<int16_t>(s.lastRecordNumber - 1);
    ctx.editor.hideAttachmentTrees();
    ctx.editor.fillAttachmentTrees();
    ctx.editor.setTitle("");
    ctx.editor.setBody("");
    ctx.editor.focusTitle();
    s.selectedFileName.clear();
    ctx.editor.hidePreview();
    return true;
}

bool deleteNote(Context &ctx)
{
    AppState &s = ctx.state;
    if (s.currentRecordNumber == 0) {
        ctx.prompter.ask("Please select a record", "Error", Buttons::Ok);
        return false;
    }
    const int deleted = s.currentRecordNumber;
    s.currentRecordNumber = 0;
    ctx.busy.setBusy(true);
    bool moved = true;
    try {
        LibraryFile file(s.currentFilePath, LibraryFile::Mode::ReadWrite);
        std::unique_ptr<char[]> block(new char[size_t(kBlockSlots) * RECORD_LENGTH]);
        for (int i = deleted; i <= s.lastRecordNumber; i += kBlockSlots) {
            const int count = std::min(kBlockSlots, s.lastRecordNumber - i + 1);
            file.readSlots(i + 1, count, block.get());
            file.writeSlots(i, count, block.get());
        }
        file.updateHeaderCount(static_cast<int16_t>(s.lastRecordNumber - 1));
        file.close();
        s.lastRecordNumber = static_cast<int16_t>(s.lastRecordNumber - 1);
    } catch (const StoreError &error) {
        moved = false;
        ctx.busy.setBusy(false);
        reportWriteFailure(ctx, error, "The note could not be deleted.");
    }
    ctx.editor.setTitle("");
    ctx.editor.setBody("");
    s.noteDirty = false;
    s.titleChanged = false;
    ctx.navigator.setNoteList({});
    ctx.busy.setBusy(false);
    try {
        loadLibrary(ctx);
    } catch (const StoreError &) {
        // The list stays empty; reopening the library shows what the file holds.
    }
    return moved;
}

bool confirmAndDeleteNote(Context &ctx)
{
    const Answer answer = ctx.prompter.ask("Click OK to delete this record. Cancel to abort.",
                                           "Warning! Confirm Delete...", Buttons::OkCancel);
    return answer == Answer::Ok && deleteNote(ctx);
}

bool offerToSaveChanges(Context &ctx)
{
    if (!ctx.state.noteDirty || ctx.state.currentRecordNumber == 0)
        return true;
    switch (
        ctx.prompter.ask("Save changes to the current note?", "Kestrane", Buttons::YesNoCancel)) {
    case Answer::Yes:
        return saveCurrentNote(ctx);
    case Answer::No:
        return true;
    default:
        return false;
    }
}

} // namespace kestrane
