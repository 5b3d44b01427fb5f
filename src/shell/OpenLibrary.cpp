#include "shell/OpenLibrary.h"

#include "categories/CategoryList.h"
#include "exchange/Import.h"
#include "formats/Cp1252.h"
#include "formats/Durable.h"
#include "formats/LibraryFile.h"
#include "formats/Text.h"
#include "shell/CrashDrafts.h"
#include "store/Library.h"
#include "store/LibraryCheck.h"
#include "store/Notes.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace kestrane {
namespace {

void tellOpenFailed(Context &ctx, const StoreError &error)
{
    ctx.prompter.ask("The library could not be opened.\n" + utf8ToCp1252(error.what()), "Error",
                     Buttons::Ok);
}

// Opens the library named in the state without falling back to the temporary one.
bool tryOpen(Context &ctx)
{
    try {
        openLibraryFile(ctx);
    } catch (const LibraryLocked &) {
        return true;
    } catch (const StoreError &error) {
        tellOpenFailed(ctx, error);
        return false;
    }
    announceOpenedLibrary(ctx);
    return true;
}

// What createLibrary made, removed again when a later step fails.
struct MadeLibrary
{
    bool folder = false;
    bool file = false;
    void remove(const AppState &s) const
    {
        std::error_code ec;
        if (file)
            std::filesystem::remove(s.currentFilePath, ec);
        if (folder)
            std::filesystem::remove_all(s.libraryFolderPath, ec);
        if (file || folder)
            syncFolder(folderOf(s.currentFilePath));
    }
};

} // namespace

void showLibraryWindows(Context &ctx)
{
    ctx.navigator.setVisible(true);
    ctx.editor.setVisible(true);
    ctx.frame.setVisible(true);
}

void openLibraryFile(Context &ctx, bool readOnly)
{
    AppState &s = ctx.state;
    deriveLibraryPaths(s);
    s.lastRecordNumber = 2;
    s.currentRecordNumber = 2;
    ctx.frame.setCaption(libraryCaption(s.currentFileTitle));
    s.noteDirty = false;
    ctx.navigator.showNoteList();

    const LibraryHeader header
        = readOnly ? peekLibraryHeader(s.currentFilePath) : openLibraryHeader(s);
    s.lastRecordNumber = header.lastRecordNumber;
    s.newNoteRecord = 0;
    s.addPending = false;
    s.readOnlyReason = header.readOnlyReason;
    s.headerDamaged = header.isDamaged;
    if (!header.readOnlyReason.empty() && !readOnly)
        ctx.frame.setCaption(libraryCaption(s.currentFileTitle) + " (read only)");
    if (header.isProtected) {
        s.passwordAttempts = 0;
        s.passwordForMerge = false;
        ctx.frame.setVisible(false);
        ctx.passwordGate.askLibraryPassword(s.currentFileTitle);
        throw LibraryLocked();
    }
    loadOpenedLibrary(ctx);
}

void loadOpenedLibrary(Context &ctx)
{
    loadLibrary(ctx);
    loadNavigatorCategories(ctx);
}

void announceOpenedLibrary(Context &ctx)
{
    const AppState &s = ctx.state;
    if (s.headerDamaged) {
        const Answer answer = ctx.prompter.ask(
            "The header of " + utf8ToCp1252(s.currentFileTitle)
                + " does not say how many notes it holds. Kestrane shows all "
                + std::to_string(s.lastRecordNumber - 1)
                + " records the file holds and will not write to it.\n\nSave a copy whose "
                  "header counts them?",
            "Damaged Library", Buttons::YesNo);
        if (answer == Answer::Yes)
            saveLibraryAs(ctx);
        return;
    }
    if (!s.readOnlyReason.empty())
        ctx.status.setNotesPanel("This library is open for reading only: " + s.readOnlyReason
                                 + ".");
    offerLeftDrafts(ctx);
}

bool openLibrary(Context &ctx)
{
    if (ctx.state.currentFilePath.empty())
        return true;
    try {
        openLibraryFile(ctx);
    } catch (const LibraryLocked &) {
        return true;
    } catch (const StoreError &) {
        openTempLibrary(ctx);
        showLibraryWindows(ctx);
        return false;
    }
    showLibraryWindows(ctx);
    announceOpenedLibrary(ctx);
    return true;
}

bool createLibrary(Context &ctx)
{
    AppState &s = ctx.state;
    setLibraryPath(s, s.libraryRootPath + s.currentFileTitle);
    MadeLibrary made;
    made.file = !ctx.fileOps.fileExists(s.currentFilePath);
    made.folder = ctx.fileOps.makeFolder(s.libraryFolderPath);
    s.lastRecordNumber = 2;
    s.currentRecordNumber = 2;
    s.newNoteRecord = 0;
    s.addPending = false;
    s.readOnlyReason.clear();
    s.headerDamaged = false;
    ctx.frame.setCaption(libraryCaption(s.currentFileTitle));
    s.noteDirty = false;
    // A library that cannot be written whole is not left half made: a full disk must not
    // leave an empty file and folder that look like a library.
    std::string failure;
    try {
        writeFirstNote(s);
        if (!startCategoryList(ctx))
            failure = "cannot write " + s.categoryFilePath;
    } catch (const StoreError &error) {
        failure = error.what();
    }
    if (!failure.empty()) {
        made.remove(s);
        ctx.prompter.ask("The library " + utf8ToCp1252(s.currentFileTitle)
                             + " could not be created.\n" + utf8ToCp1252(failure),
                         "Error", Buttons::Ok);
        return false;
    }
    try {
        loadLibrary(ctx);
    } catch (const StoreError &) {
        return true;
    }
    ctx.navigator.showNoteList();
    return true;
}

void openTempLibrary(Context &ctx)
{
    ctx.state.currentFileTitle = TEMP_LIBRARY_TITLE;
    createLibrary(ctx);
}

void prepareLibraryName(Context &ctx, bool forImport)
{
    ctx.state.importMode = forImport;
}

bool libnameOk(Context &ctx, const std::string &typedName, const std::function<void()> &closeDialog)
{
    AppState &s = ctx.state;
    const std::string name = trimBlanks(typedName);
    if (const auto problem = libraryNameProblem(name); !problem.empty()) {
        ctx.prompter.ask(problem, "Error", Buttons::Ok);
        return false;
    }
    if (ctx.fileOps.fileExists(s.libraryRootPath + name + ".dvk")) {
        ctx.prompter.ask("There is a duplicate file. Please use a different name.",
                         "Duplicate File", Buttons::Ok);
        return false;
    }
    if (!offerToSaveChanges(ctx))
        return false;
    // The dialog goes first: the import's file dialog must not open behind it.
    if (closeDialog)
        closeDialog();
    if (s.importMode) {
        importTabFileAsLibrary(ctx, name);
        return true;
    }
    const std::string oldPath = s.currentFilePath;
    s.currentFileTitle = name + ".dvk";
    if (createLibrary(ctx))
        return true;
    // Stay with the library that was open.
    setLibraryPath(s, oldPath);
    if (oldPath.empty() || !tryOpen(ctx))
        openTempLibrary(ctx);
    return true;
}

void openLibraryDialog(Context &ctx)
{
    AppState &s = ctx.state;
    bool asked = false;
    if (s.currentFileTitle == TEMP_LIBRARY_TITLE && s.noteDirty) {
        asked = true;
        const Answer answer
            = ctx.prompter.ask("The Temp file will not be saved. Do you want to save this file?",
                               "Warning!", Buttons::YesNoCancel);
        if (answer == Answer::Cancel)
            return;
        if (answer == Answer::Yes) {
            if (saveCurrentNote(ctx))
                saveLibraryAs(ctx);
            return;
        }
    }
    const auto chosen
        = ctx.files.chooseFileToOpen({ "Open", KESTRANE_FILE_FILTER, s.libraryRootPath, "" });
    if (!chosen)
        return;
    if (!asked && !offerToSaveChanges(ctx))
        return;
    const std::string oldPath = s.currentFilePath;
    setLibraryPath(s, *chosen);
    if (tryOpen(ctx))
        return;
    // The chosen file cannot be read: stay with the library that was open.
    setLibraryPath(s, oldPath);
    if (!tryOpen(ctx))
        openTempLibrary(ctx);
}

namespace {

// Copies the open library's file and folder to the new names: the file through a flushed
// temporary copy renamed into place, the folder likewise. When either fails, nothing of
// the copy is left. A damaged header is counted right in the copy. Throws StoreError.
void copyLibrary(const AppState &s, const std::string &newFile, const std::string &newFolder)
{
    {
        LibraryFile source(s.currentFilePath, LibraryFile::Mode::ReadOnly);
        const std::optional<int16_t> count
            = s.headerDamaged ? std::optional<int16_t>(s.lastRecordNumber) : std::nullopt;
        source.copyTo(newFile, count);
        source.close();
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(s.libraryFolderPath, ec))
        return;
    try {
        copyFolderDurably(s.libraryFolderPath, newFolder);
    } catch (const StoreError &) {
        std::filesystem::remove(newFile, ec);
        syncFolder(folderOf(newFile));
        throw;
    }
}

} // namespace

void saveLibraryAs(Context &ctx)
{
    AppState &s = ctx.state;
    const auto chosen
        = ctx.files.chooseFileToSave({ "Save As", KESTRANE_FILE_FILTER, s.libraryRootPath, "" });
    if (!chosen)
        return;
    const std::string title = fileNameOf(*chosen);
    if (const auto problem = libraryNameProblem(removeAll(title, ".dvk")); !problem.empty()) {
        ctx.prompter.ask(problem, "Error", Buttons::Ok);
        return;
    }
    if (ctx.fileOps.fileExists(*chosen)) {
        ctx.prompter.ask("There is a duplicate file. Please save as a different name.",
                         "Duplicate File", Buttons::Ok);
        return;
    }
    AppState copy = s;
    setLibraryPath(copy, *chosen);
    const bool hadFolder = ctx.fileOps.folderExists(s.libraryFolderPath);
    ctx.busy.setBusy(true);
    try {
        // Without its final "/", the destination names the folder itself.
        copyLibrary(s, copy.currentFilePath,
                    copy.libraryFolderPath.substr(0, copy.libraryFolderPath.size() - 1));
    } catch (const StoreError &error) {
        ctx.busy.setBusy(false);
        ctx.prompter.ask("The library could not be saved as " + utf8ToCp1252(title) + ".\n"
                             + utf8ToCp1252(error.what()),
                         "Error", Buttons::Ok);
        return;
    }
    setLibraryPath(s, *chosen);
    ctx.frame.setCaption(libraryCaption(title));
    if (!hadFolder) {
        // A library whose folder is missing gets a fresh one, with its default category.
        ctx.fileOps.makeFolder(s.libraryFolderPath);
        startCategoryList(ctx);
    }
    continueWithCopy(ctx);
    ctx.busy.setBusy(false);
}

void openExampleLibrary(Context &ctx)
{
    if (!offerToSaveChanges(ctx))
        return;
    setLibraryPath(ctx.state, ctx.state.libraryRootPath + EXAMPLE_LIBRARY_TITLE);
    openLibrary(ctx);
}

} // namespace kestrane
