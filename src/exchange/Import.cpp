#include "exchange/Import.h"

#include "categories/CategoryList.h"
#include "exchange/DelimitedText.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ImportWriter.h"
#include "formats/Cp1252.h"
#include "store/Library.h"
#include "store/LibraryCheck.h"
#include "store/Notes.h"

#include <filesystem>
#include <memory>
#include <system_error>

namespace kestrane {
namespace {

constexpr const char *kNoData = "No data found.";
constexpr const char *kUnableToOpen = "Unable to open file. Please make sure the file isn't "
                                      "currently in use by another program.";
constexpr const char *kCreateNewFile = "Please create a new Kestrane file before continuing.";
constexpr const char *kPasteQuestion
    = "This operation replaces (fills) the current file with a new Dravik Express file from "
      "copied text. Do you wish to continue?";

// Refuses, before anything is written, a text without notes or with more than a library
// holds; the user is told why.
bool acceptLineCount(Context &ctx, size_t lineCount)
{
    if (lineCount == 0) {
        ctx.prompter.ask(kNoData, "Error!", Buttons::Ok);
        return false;
    }
    if (lineCount > MAX_IMPORTED_NOTES) {
        ctx.prompter.ask("The text holds " + std::to_string(lineCount)
                             + " lines, one note each, but a library holds at most "
                             + std::to_string(MAX_IMPORTED_NOTES) + " notes. Nothing was imported.",
                         "Error!", Buttons::Ok);
        return false;
    }
    return true;
}

constexpr const char *kNotWritten = "The notes could not be written.";

// Lists the written library afresh from the file: the table sorted, the first note shown.
void showImportedNotes(Context &ctx, const LibraryFile &file)
{
    AppState &s = ctx.state;
    s.newNoteRecord = 0;
    s.addPending = false;
    ctx.navigator.showNoteList();
    try {
        loadLibraryFrom(ctx, file);
    } catch (const StoreError &) {
        // The notes are written; the list shows them from the next load.
    }
}

// Writes the notes over the open library under its lock, unless another program has given
// it a second note since it was loaded, and lists them.
bool fillOpenLibrary(Context &ctx, const std::vector<ImportedNote> &notes)
{
    const std::unique_ptr<LibraryFile> file = openForWriting(ctx, kNotWritten);
    if (!file)
        return false;
    try {
        if (interpretHeader(file->readRecord(1), file->slotsHeld()).lastRecordNumber >= 3) {
            loadLibraryFrom(ctx, *file);
            file->close();
            ctx.prompter.ask(kCreateNewFile, "Error...", Buttons::Ok);
            return false;
        }
        ctx.busy.setBusy(true);
        refillLibrary(*file, notes);
        showImportedNotes(ctx, *file);
        file->close();
    } catch (const StoreError &error) {
        ctx.busy.setBusy(false);
        reportWriteFailure(ctx, error, kNotWritten);
        return false;
    }
    ctx.busy.setBusy(false);
    return true;
}

// Points the category list at path and starts it with "All Records"; when that cannot be
// written the list stays the open library's.
bool startCategoryListAt(Context &ctx, const std::string &path)
{
    AppState &s = ctx.state;
    const std::string previous = s.categoryFilePath;
    const int16_t count = s.categoryCount;
    s.categoryFilePath = path;
    if (startCategoryList(ctx))
        return true;
    s.categoryFilePath = previous;
    s.categoryCount = count;
    return false;
}

// Writes the new library's file and category list into a folder made for it (or kept, when
// replacing). A library that cannot be written whole is removed again.
bool writeNewLibrary(Context &ctx, const std::string &name, ExchangeFile &text,
                     ExistingLibrary existing)
{
    const std::string base = ctx.state.libraryRootPath + name;
    const std::string folder = base + " Library";
    const bool replace = existing == ExistingLibrary::Replace;
    const bool folderMade = ctx.fileOps.makeFolder(folder);
    if (!folderMade && !(replace && ctx.fileOps.folderExists(folder))) {
        ctx.prompter.ask(kUnableToOpen, "Error", Buttons::Ok);
        return false;
    }
    ctx.busy.setBusy(true);
    std::string failure;
    bool fileWritten = false;
    try {
        writeImportedLibrary(base + ".dvk", text, replace);
        fileWritten = true;
        if (!startCategoryListAt(ctx, folder + "/category.log"))
            failure = "cannot write " + folder + "/category.log";
    } catch (const StoreError &error) {
        failure = error.what();
    }
    ctx.busy.setBusy(false);
    if (failure.empty())
        return true;
    std::error_code ec;
    if (fileWritten && !replace)
        std::filesystem::remove(base + ".dvk", ec);
    if (folderMade)
        std::filesystem::remove_all(folder, ec);
    ctx.prompter.ask("The library " + utf8ToCp1252(name) + ".dvk could not be created.\n"
                         + utf8ToCp1252(failure),
                     "Error", Buttons::Ok);
    return false;
}

} // namespace

bool importDelimitedText(Context &ctx, std::string_view text)
{
    AppState &s = ctx.state;
    ctx.frame.setCaption(libraryCaption(s.currentFileTitle));
    s.noteDirty = false;
    ctx.busy.setBusy(true);
    const ParsedText parsed = parseDelimitedText(text, FIELD_SEPARATOR, MAX_IMPORTED_NOTES);
    ctx.busy.setBusy(false);
    return acceptLineCount(ctx, parsed.lineCount) && fillOpenLibrary(ctx, parsed.notes);
}

bool importPastedText(Context &ctx, const std::function<std::string()> &clipboardText)
{
    if (ctx.state.lastRecordNumber >= 3) {
        ctx.prompter.ask(kCreateNewFile, "Error...", Buttons::Ok);
        return false;
    }
    if (ctx.prompter.ask(kPasteQuestion, "Please Note!", Buttons::YesNo) != Answer::Yes)
        return false;
    return importDelimitedText(ctx, clipboardText());
}

bool importTabFileAsLibrary(Context &ctx, const std::string &name)
{
    ctx.state.importMode = false;
    const auto chosen = ctx.files.chooseFileToOpen(
        { "Open", TEXT_FILE_FILTER, ctx.folders.documentsFolder(), "" });
    return chosen && importFileAsLibrary(ctx, name, *chosen);
}

bool importFileAsLibrary(Context &ctx, const std::string &name, const std::string &textPath,
                         ExistingLibrary existing)
{
    AppState &s = ctx.state;
    ctx.busy.setBusy(true);
    ExchangeFile text(textPath);
    const bool surveyed = text.survey();
    ctx.busy.setBusy(false);
    if (!surveyed) {
        ctx.prompter.ask(kUnableToOpen, "Error", Buttons::Ok);
        return false;
    }
    if (!acceptLineCount(ctx, text.lineCount()) || !writeNewLibrary(ctx, name, text, existing))
        return false;
    // The new library becomes the open one; a change of the note shown before is dropped.
    setLibraryPath(s, s.libraryRootPath + name + ".dvk");
    s.currentRecordNumber = 2;
    s.readOnlyReason.clear();
    s.headerDamaged = false;
    ctx.frame.setCaption(libraryCaption(s.currentFileTitle));
    s.noteDirty = false;
    try {
        LibraryFile file(s.currentFilePath, LibraryFile::Mode::ReadOnly);
        showImportedNotes(ctx, file);
        file.close();
    } catch (const StoreError &) {
        // The notes are written; the list shows them when the library is opened again.
    }
    return true;
}

} // namespace kestrane
