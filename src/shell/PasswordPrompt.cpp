/*
 * Handles the password prompt's Submit and Cancel. AppState's passwordForMerge chooses what the
 * password is for: the add-notes source or the library being opened. passwordAttempts counts the
 * tries and chooses the message for a wrong one. A right password closes the prompt and loads the
 * source or the library. A failed check, a library that cannot be loaded, or a Cancel for the
 * library being opened leaves the temporary library open.
 */
#include "shell/PasswordPrompt.h"

#include "formats/LibraryFile.h"
#include "formats/StoredText.h"
#include "security/LibraryPassword.h"
#include "shell/AddNotes.h"
#include "shell/OpenLibrary.h"
#include "state/StayOnTop.h"

namespace kestrane {
namespace {

void tellWrongPassword(Context &ctx, const PasswordCheck &check)
{
    ctx.passwordGate.clearPasswordBox();
    // submitPassword counts the attempt before calling here: attempts 1 and 2 say the password is
    // incorrect, and from 3 on the stored reminder is shown.
    if (ctx.state.passwordAttempts > 2)
        ctx.prompter.ask(check.reminder, "Password Reminder", Buttons::Ok);
    else
        ctx.prompter.ask("Incorrect password. Please try again", "Error", Buttons::Ok);
}

// The library being opened, or the temporary one when it can no longer be read.
void finishOpening(Context &ctx)
{
    // When the table cannot be loaded, the temporary library opens and the opened library's
    // announcements are skipped.
    try {
        loadOpenedLibrary(ctx);
    } catch (const StoreError &) {
        openTempLibrary(ctx);
        showLibraryWindows(ctx);
        return;
    }
    showLibraryWindows(ctx);
    announceOpenedLibrary(ctx);
}

} // namespace

void submitPassword(Context &ctx, const std::string &typed, AddNotesView &sourceList)
{
    AppState &s = ctx.state;
    // Counted before the check, so a check that throws also counts as an attempt.
    ++s.passwordAttempts;
    const bool forSource = s.passwordForMerge;
    // The source, and a library open for reading only, are never written, not even to hash
    // their password.
    const ClearPassword clear = forSource || !ctx.library.readOnlyReason().empty()
        ? ClearPassword::Keep
        : ClearPassword::Replace;
    PasswordCheck check;
    try {
        const BusyWhile busy(ctx.busy);
        check = checkPassword(forSource ? s.source.paths.file : ctx.library.paths().file, typed,
                              clear);
    } catch (const std::runtime_error &error) { // StoreError, PasswordError
        // Any error in the check ends the prompt as Cancel does: the temporary library opens, or
        // for a source only the prompt closes.
        ctx.prompter.ask("The library could not be opened.\n" + utf8ToStored(error.what()), "Error",
                         Buttons::Ok);
        cancelPasswordPrompt(ctx);
        return;
    }
    if (!check.right) {
        tellWrongPassword(ctx, check);
        return;
    }
    ctx.passwordGate.closePasswordPrompt();
    if (forSource) {
        // Cleared before listing, so a later prompt checks the library being opened unless the
        // flag is set again.
        s.passwordForMerge = false;
        loadSourceLibrary(ctx, sourceList);
    } else {
        finishOpening(ctx);
    }
    frameOnTopAgain(ctx);
}

void cancelPasswordPrompt(Context &ctx)
{
    ctx.passwordGate.closePasswordPrompt();
    if (ctx.state.passwordForMerge) {
        ctx.state.passwordForMerge = false;
        return;
    }
    // A Cancel leaves the library being opened unloaded, so the temporary library opens in its
    // place.
    openTempLibrary(ctx);
    showLibraryWindows(ctx);
}

} // namespace kestrane
