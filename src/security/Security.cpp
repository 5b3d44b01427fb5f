#include "security/Security.h"

#include "formats/Cp1252.h"
#include "formats/LibraryFile.h"
#include "formats/Snapshot.h"
#include "formats/Text.h"
#include "security/LibraryPassword.h"
#include "security/PasswordHash.h"
#include "state/StayOnTop.h"
#include "store/LibraryCheck.h"
#include "store/Notes.h"

namespace kestrane {
namespace {

std::string confirmationText(const std::string &password)
{
    if (password.empty())
        return "No password is required to open this file.";
    return "You must use the following password to open this file. \r\n\r\nPassword:  " + password
        + "\r\n\r\nIf you want to make this change, click OK.  If you do not want to make this "
          "change, click Cancel.";
}

constexpr const char *kStoreFailed = "The password could not be stored.";

void tellFailure(Context &ctx, const std::string &what, const std::exception &error)
{
    ctx.prompter.ask(what + "\n" + utf8ToCp1252(error.what()), "Error", Buttons::Ok);
}

// Writes the entries into the open library's header under its lock; false (after telling
// the user) when they could not be written. The load's snapshot takes our own write, so
// the next save does not take it for another program's.
bool writeEntries(Context &ctx, const std::string &field, const std::string &reminder)
{
    AppState &s = ctx.state;
    const auto file = openForWriting(ctx, kStoreFailed);
    if (!file)
        return false;
    try {
        const bool matched = fileMatches(*file, s.librarySnapshot, { 1 });
        writePasswordHeader(*file, field, reminder);
        file->commit();
        if (matched)
            recordOwnWrite(s.librarySnapshot, *file, { 1 });
        file->close();
    } catch (const StoreError &error) {
        reportWriteFailure(ctx, error, kStoreFailed);
        return false;
    }
    return true;
}

// The hash is made before the file is locked: it takes a moment.
bool storeEntries(Context &ctx, const std::string &password, const std::string &reminder)
{
    ctx.busy.setBusy(true);
    bool stored = false;
    try {
        stored = writeEntries(ctx, passwordField(password), reminder);
    } catch (const PasswordError &error) {
        tellFailure(ctx, kStoreFailed, error);
    }
    ctx.busy.setBusy(false);
    return stored;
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
        settings = readPasswordSettings(ctx.state.currentFilePath);
    } catch (const StoreError &error) {
        tellFailure(ctx, "The library's password settings could not be read.", error);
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
        view.clearPasswords();
        return;
    }
    const std::string password = trimBlanks(view.repeatedPassword());
    const std::string reminder = trimBlanks(view.reminder());
    if (ctx.prompter.ask(confirmationText(password), "Warning!", Buttons::OkCancel) != Answer::Ok)
        return;
    if (!storeEntries(ctx, password, reminder))
        return;
    view.hideDialog();
    showNoteWindow(ctx);
    frameOnTopAgain(ctx);
}

void cancelSecurityDialog(Context &ctx, SecurityView &view)
{
    frameOnTopAgain(ctx);
    view.hideDialog();
}

} // namespace kestrane
