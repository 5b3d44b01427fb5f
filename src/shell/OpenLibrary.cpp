/*
 * Opens, creates, copies and leaves libraries while trying to keep a library open at each step.
 * openLibraryFile reads the header on a new Library and moves it into ctx.library before loading.
 * A protected library stops there with LibraryLocked after the password gate is asked. Callers
 * turn its exceptions into messages and fall back to the library open before, or to the temporary
 * library that createLibrary makes. offerToLeaveLibrary runs before anything replaces the open
 * library. libnameOk serves both new libraries and imports, as importMode, set by
 * prepareLibraryName, chooses.
 */
#include "shell/OpenLibrary.h"

#include "formats/StoredText.h"
#include "formats/Text.h"
#include "shell/CategoryManager.h"
#include "shell/CrashDrafts.h"
#include "shell/Exchange.h"
#include "shell/Notes.h"

namespace kestrane {
namespace {

void tellOpenFailed(Context &ctx, const StoreError &error)
{
    ctx.prompter.ask("The library could not be opened.\n" + utf8ToStored(error.what()), "Error",
                     Buttons::Ok);
}

// Opens the library at path without falling back to the temporary one.
bool tryOpen(Context &ctx, const std::string &path)
{
    try {
        openLibraryFile(ctx, path);
    } catch (const LibraryLocked &) {
        // LibraryLocked is not a failure: the password gate has taken over, so the open counts as
        // handled.
        return true;
    } catch (const NotALibrary &) {
        tellNotALibrary(ctx, path);
        return false;
    } catch (const StoreError &error) {
        tellOpenFailed(ctx, error);
        return false;
    }
    // Only a library that loaded fully gets the damaged or read-only announcement and the drafts
    // offer.
    announceOpenedLibrary(ctx);
    return true;
}

// After a failed open: the library open before is read again, or the temporary one.
void openAgain(Context &ctx, const std::string &path)
{
    // An empty path means no library was open before. A second failed open also ends in the
    // temporary library.
    if (path.empty() || !tryOpen(ctx, path))
        openTempLibrary(ctx);
}

void openTempInstead(Context &ctx)
{
    openTempLibrary(ctx);
    showLibraryWindows(ctx);
}

// The library just made or opened is shown from its first note.
void showOpenedLibrary(Context &ctx)
{
    // The new library starts with nothing to save.
    ctx.state.noteDirty = false;
    ctx.frame.setCaption(libraryCaption(ctx.library.paths().fileTitle));
    ctx.navigator.showNoteList();
}

} // namespace

void tellNotALibrary(Context &ctx, const std::string &givenName)
{
    ctx.prompter.ask(utf8ToStored(notALibraryText(givenName)), "Open File", Buttons::Ok);
}

void showLibraryWindows(Context &ctx)
{
    ctx.navigator.setVisible(true);
    ctx.editor.setVisible(true);
    ctx.frame.setVisible(true);
}

void openLibraryFile(Context &ctx, const std::string &path, bool readOnly)
{
    AppState &s = ctx.state;
    // The header is read on a local Library first. If openHeader throws, ctx.library still holds
    // the library open before.
    Library opened(LibraryPaths::ofFile(path));
    const LibraryHeader header
        = opened.openHeader(readOnly ? Library::Access::ReadOnly : Library::Access::Program);
    ctx.library = std::move(opened);
    s.currentRecordNumber = 2;
    showOpenedLibrary(ctx);
    const std::string &title = ctx.library.paths().fileTitle;
    // The read-only mark goes in the caption only when the header gives a reason and the caller
    // did not ask for read-only access.
    if (!header.readOnlyReason.empty() && !readOnly)
        ctx.frame.setCaption(libraryCaption(title) + " (read only)");
    // A protected library is not loaded: the frame is hidden, the password gate is asked, and
    // LibraryLocked tells callers the open goes on there.
    if (header.isProtected) {
        s.passwordAttempts = 0;
        s.passwordForMerge = false;
        ctx.frame.setVisible(false);
        ctx.passwordGate.askLibraryPassword(title);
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
    const Library &lib = ctx.library;
    if (lib.damaged()) {
        // A damaged library is counted with the same lastRecordNumber - 1 as the status bar and is
        // offered a writable copy. The drafts offer is skipped for it.
        const Answer answer = ctx.prompter.ask(
            "The library " + utf8ToStored(lib.paths().fileTitle)
                + " is damaged: " + lib.readOnlyReason() + ". Kestrane shows its "
                + std::to_string(lib.lastRecordNumber() - 1)
                + " records and will not write to it.\n\nSave a copy that can be written?",
            "Damaged Library", Buttons::YesNo);
        if (answer == Answer::Yes)
            saveLibraryAs(ctx);
        return;
    }
    if (!lib.readOnlyReason().empty())
        ctx.status.setNotesPanel("This library is open for reading only: " + lib.readOnlyReason()
                                 + ".");
    offerLeftDrafts(ctx);
}

bool openLibrary(Context &ctx, const std::string &path, const std::string &givenName)
{
    // An empty path opens nothing and counts as success.
    if (path.empty())
        return true;
    try {
        openLibraryFile(ctx, path);
    } catch (const LibraryLocked &) {
        return true;
    } catch (const NotALibrary &) {
        // givenName, not path, appears in the message.
        tellNotALibrary(ctx, givenName);
        // The library open before stays; at start-up there is none yet.
        if (ctx.library.paths().file.empty())
            openTempInstead(ctx);
        return false;
    } catch (const StoreError &) {
        // Any other store error falls back to the temporary library with no message here.
        openTempInstead(ctx);
        return false;
    }
    // The windows are shown only after a successful open; the fallbacks show them through
    // openTempInstead.
    showLibraryWindows(ctx);
    announceOpenedLibrary(ctx);
    return true;
}

bool createLibrary(Context &ctx, const std::string &fileTitle)
{
    // The library is built and created locally, so a failed create leaves the open library as it
    // was.
    Library made(LibraryPaths::ofFile(ctx.state.libraryRootPath + fileTitle));
    try {
        made.create();
    } catch (const StoreError &error) {
        ctx.prompter.ask("The library " + utf8ToStored(fileTitle) + " could not be created.\n"
                             + utf8ToStored(error.what()),
                         "Error", Buttons::Ok);
        return false;
    }
    ctx.library = std::move(made);
    ctx.state.currentRecordNumber = 2;
    showOpenedLibrary(ctx);
    try {
        listTableAndShowFirstNote(ctx);
    } catch (const StoreError &) {
        // The library is made; its first note shows when it is chosen.
    }
    loadNavigatorCategories(ctx);
    return true;
}

void openTempLibrary(Context &ctx)
{
    // tempNoteSaved starts cleared for each new temporary library.
    ctx.state.tempNoteSaved = false;
    createLibrary(ctx, TEMP_LIBRARY_TITLE);
}

bool offerToLeaveLibrary(Context &ctx)
{
    AppState &s = ctx.state;
    // Any library other than the temporary one, or a temporary one with nothing typed or saved,
    // gets only the usual save offer.
    if (ctx.library.paths().fileTitle != TEMP_LIBRARY_TITLE || !(s.noteDirty || s.tempNoteSaved))
        return offerToSaveChanges(ctx);
    const Answer answer
        = ctx.prompter.ask("The Temp file will not be saved. Do you want to save this file?",
                           "Warning!", Buttons::YesNoCancel);
    if (answer == Answer::Cancel)
        return false;
    if (answer == Answer::Yes)
        return saveCurrentNote(ctx) && saveLibraryAs(ctx);
    return true;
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
    if (ctx.fileOps.fileExists(LibraryPaths::named(s.libraryRootPath, name).file)) {
        ctx.prompter.ask("There is a duplicate file. Please use a different name.",
                         "Duplicate File", Buttons::Ok);
        return false;
    }
    // The name checks come first, so a bad or taken name asks nothing about the open library.
    if (!offerToLeaveLibrary(ctx))
        return false;
    // The dialog goes first: the import's file dialog must not open behind it.
    if (closeDialog)
        closeDialog();
    // importMode was set by prepareLibraryName when the dialog was prepared.
    if (s.importMode)
        importTabFileAsLibrary(ctx, name);
    else
        createLibrary(ctx, name + LIBRARY_EXTENSION);
    return true;
}

void openLibraryDialog(Context &ctx)
{
    AppState &s = ctx.state;
    if (!offerToLeaveLibrary(ctx))
        return;
    const auto chosen
        = ctx.files.chooseFileToOpen({ "Open", KESTRANE_FILE_FILTER, s.libraryRootPath, "" });
    if (!chosen)
        return;
    // Kept because tryOpen may already have moved the chosen library into ctx.library before
    // loading it failed.
    const std::string oldPath = ctx.library.paths().file;
    // The chosen file cannot be read: stay with the library that was open.
    if (!tryOpen(ctx, *chosen) && ctx.library.paths().file != oldPath)
        openAgain(ctx, oldPath);
}

bool saveLibraryAs(Context &ctx)
{
    AppState &s = ctx.state;
    const auto chosen
        = ctx.files.chooseFileToSave({ "Save As", KESTRANE_FILE_FILTER, s.libraryRootPath, "" });
    if (!chosen)
        return false;
    const std::string title = fileNameOf(*chosen);
    // The name is checked without the library extension, like a typed name in libnameOk.
    if (const auto problem = libraryNameProblem(removeAll(title, LIBRARY_EXTENSION));
        !problem.empty()) {
        ctx.prompter.ask(problem, "Error", Buttons::Ok);
        return false;
    }
    if (ctx.fileOps.fileExists(*chosen)) {
        ctx.prompter.ask("There is a duplicate file. Please save as a different name.",
                         "Duplicate File", Buttons::Ok);
        return false;
    }
    try {
        // Busy only for the copy; the scope ends with the try block.
        const BusyWhile busy(ctx.busy);
        ctx.library.copyTo(LibraryPaths::ofFile(*chosen));
    } catch (const StoreError &error) {
        ctx.prompter.ask("The library could not be saved as " + utf8ToStored(title) + ".\n"
                             + utf8ToStored(error.what()),
                         "Error", Buttons::Ok);
        return false;
    }
    ctx.frame.setCaption(libraryCaption(title));
    // The copy holds the same notes: its own snapshot is taken, keeping the shown note and
    // the note window's unsaved text.
    const BusyWhile busy(ctx.busy);
    const ShownEdit edit = takeShownEdit(ctx);
    const ReloadedTable reloaded
        = ctx.library.reloadIfChanged({ s.currentRecordNumber, s.noteDirty }, true);
    if (reloaded.reloaded)
        showReloadedTable(ctx, reloaded, edit);
    loadNavigatorCategories(ctx);
    return true;
}

void openExampleLibrary(Context &ctx)
{
    if (!offerToLeaveLibrary(ctx))
        return;
    // The example library is looked for under the library root, and its full path is also the name
    // shown if it is not a library.
    const std::string path = ctx.state.libraryRootPath + EXAMPLE_LIBRARY_TITLE;
    openLibrary(ctx, path, path);
}

} // namespace kestrane
