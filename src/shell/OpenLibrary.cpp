#include "shell/OpenLibrary.h"

#include "categories/CategoryList.h"
#include "formats/Cp1252.h"
#include "formats/LibraryFile.h"
#include "formats/Text.h"
#include "store/Library.h"
#include "store/Notes.h"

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
    } catch (const StoreError &error) {
        tellOpenFailed(ctx, error);
        return false;
    }
    return true;
}

// A new library's category list holds "All Records" alone.
void startCategoryList(Context &ctx)
{
    ctx.state.categoryCount = 0;
    addCategory(ctx, ALL_RECORDS);
}

} // namespace

void showLibraryWindows(Context &ctx)
{
    ctx.navigator.setVisible(true);
    ctx.editor.setVisible(true);
    ctx.frame.setVisible(true);
}

void openLibraryFile(Context &ctx)
{
    AppState &s = ctx.state;
    deriveLibraryPaths(s);
    s.lastRecordNumber = 2;
    s.currentRecordNumber = 2;
    ctx.frame.setCaption(libraryCaption(s.currentFileTitle));
    s.noteDirty = false;
    ctx.navigator.showNoteList();

    const LibraryHeader header = openLibraryHeader(s);
    s.lastRecordNumber = header.lastRecordNumber;
    s.newNoteRecord = 0;
    s.addPending = false;
    s.readOnlyReason = header.readOnlyReason;
    s.headerDamaged = header.isDamaged;
    if (!header.readOnlyReason.empty())
        ctx.frame.setCaption(libraryCaption(s.currentFileTitle) + " (read only)");
    if (header.isProtected) {
        ctx.frame.setVisible(false);
        ctx.passwordGate.askLibraryPassword(s.currentFileTitle);
        throw LibraryLocked();
    }
    loadLibrary(ctx);
    loadNavigatorCategories(ctx);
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
    return true;
}

void createLibrary(Context &ctx)
{
    AppState &s = ctx.state;
    setLibraryPath(s, s.libraryRootPath + s.currentFileTitle);
    ctx.fileOps.makeFolder(s.libraryFolderPath);
    s.lastRecordNumber = 2;
    s.currentRecordNumber = 2;
    ctx.frame.setCaption(libraryCaption(s.currentFileTitle));
    s.noteDirty = false;
    try {
        writeFirstNote(s);
    } catch (const StoreError &) {
        // Skipped like every failing step here; the load below shows what the file holds.
    }
    startCategoryList(ctx);
    try {
        loadLibrary(ctx);
    } catch (const StoreError &) {
        return;
    }
    ctx.navigator.showNoteList();
}

void openTempLibrary(Context &ctx)
{
    ctx.state.currentFileTitle = TEMP_LIBRARY_TITLE;
    createLibrary(ctx);
}

bool libnameOk(Context &ctx, const std::string &typedName)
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
    s.currentFileTitle = name + ".dvk";
    createLibrary(ctx);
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

void saveLibraryAs(Context &ctx)
{
    AppState &s = ctx.state;
    const std::string oldFile = s.currentFilePath;
    const std::string oldFolder = s.libraryFolderPath;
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
    ctx.busy.setBusy(true);
    setLibraryPath(s, *chosen);
    if (!ctx.fileOps.copyFile(oldFile, s.currentFilePath, true)) {
        ctx.busy.setBusy(false);
        ctx.prompter.ask("The library could not be saved as " + utf8ToCp1252(title) + ".", "Error",
                         Buttons::Ok);
        setLibraryPath(s, oldFile);
        return;
    }
    ctx.frame.setCaption(libraryCaption(title));
    if (ctx.fileOps.folderExists(oldFolder)) {
        // Without its final "/", the destination names the folder itself, not one to copy into.
        const std::string newFolder = s.libraryFolderPath.substr(0, s.libraryFolderPath.size() - 1);
        ctx.fileOps.copyFolder(oldFolder, newFolder, true);
    } else {
        // A library whose folder is missing gets a fresh one, with its default category.
        ctx.fileOps.makeFolder(s.libraryFolderPath);
        startCategoryList(ctx);
    }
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
