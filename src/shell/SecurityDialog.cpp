/*
 * Runs the open library's password dialog. openSecurityDialog reads the password settings and
 * fills the view with the reminder. storePassword checks and confirms the entries, then writes the
 * new password, and cancelSecurityDialog closes the dialog without storing. The dialog hides only
 * after a successful write, so a mismatch, a refused confirmation or a failed write leaves it
 * open.
 */
#include "shell/SecurityDialog.h"

#include "formats/StoredText.h"
#include "formats/Text.h"
#include "security/LibraryPassword.h"
#include "shell/Notes.h"
#include "state/StayOnTop.h"

namespace kestrane {
namespace {

std::string confirmationText(const std::string &password)
{
    // Entries that were only blanks are empty once trimmed, so they also get this message and
    // remove the password.
    if (password.empty())
        return "No password is required to open this file.";
    // The new password is shown in full here so the user can check it before confirming.
    return "You must use the following password to open this file. \r\n\r\nPassword:  " + password
        + "\r\n\r\nIf you want to make this change, click OK.  If you do not want to make this "
          "change, click Cancel.";
}

// A module window that was chosen meanwhile gives way to the note window.
void showNoteWindow(Context &ctx)
{
    ctx.frame.hideModuleWindows();
    ctx.editor.setVisible(true);
}

} // namespace

void openSecurityDialog(Context &ctx, SecurityView &view)
{
    PasswordSettings settings;
    try {
        // On a read failure the store's message is converted to the stored form and reported, and
        // the dialog never shows.
        settings = readPasswordSettings(ctx.library.paths().file);
    } catch (const StoreError &error) {
        ctx.prompter.ask("The library's password settings could not be read.\n"
                             + utf8ToStored(error.what()),
                         "Error", Buttons::Ok);
        return;
    }
    // The stored password is never shown; only its reminder is.
    view.setEntries(settings.isProtected ? settings.reminder : REMINDER_EXAMPLE);
    view.showDialog();
    dialogOpening(ctx, AppWindow::Security, true);
}

void storePassword(Context &ctx, SecurityView &view)
{
    // Compared before blanks are removed: entries that differ by a blank do not match.
    if (view.repeatedPassword() != view.newPassword()) {
        ctx.prompter.ask("Passwords don't match. Please re-enter.", "Error", Buttons::Ok);
        // The password entries are emptied for retyping, and the dialog stays open.
        view.clearPasswords();
        return;
    }
    // Trimmed only after the comparison. The entries are equal at this point, so either one could
    // be read.
    const std::string password = trimBlanks(view.repeatedPassword());
    const std::string reminder = trimBlanks(view.reminder());
    // Any answer but OK leaves the dialog open with nothing stored.
    if (ctx.prompter.ask(confirmationText(password), "Warning!", Buttons::OkCancel) != Answer::Ok)
        return;
    // The immediately called lambda limits the busy indicator to the write: BusyWhile ends when it
    // returns, before any notice shows.
    const auto failure = [&] {
        const BusyWhile busy(ctx.busy);
        return storeOpenLibraryPassword(ctx.library, password, reminder);
    }();
    // A failure comes back as a message, which is shown while the dialog stays open.
    if (failure) {
        showNotice(ctx, *failure);
        return;
    }
    view.hideDialog();
    showNoteWindow(ctx);
    frameOnTopAgain(ctx);
}

void cancelSecurityDialog(Context &ctx, SecurityView &view)
{
    // Nothing is written; the frame's stay-on-top order is restored before the dialog hides.
    frameOnTopAgain(ctx);
    view.hideDialog();
}

} // namespace kestrane
