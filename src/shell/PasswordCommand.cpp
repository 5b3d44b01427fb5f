/*
 * Reads, checks and replaces the passwords of library files for kestrane-cli. Passwords come from
 * a PasswordInput as UTF-8 and are converted to Windows-1252 before they are checked or stored.
 * Store and password errors become CommandFailure, so the command line reports them by their own
 * message. runPasswordCommand checks the current password first when the library has one, then
 * reads the new one and stores it with the reminder.
 */
#include "shell/PasswordCommand.h"

#include "formats/Cp1252.h"
#include "formats/LibraryFile.h"
#include "formats/Text.h"
#include "security/PasswordHash.h"
#include "shell/TerminalText.h"

#include <optional>

namespace kestrane {
namespace {

// A path without '/' makes rfind return npos, and npos + 1 wraps to 0, so the whole path is the
// title: "a/b.dvk" gives "b.dvk", and "b.dvk" stays "b.dvk".
std::string fileTitleOf(const std::string &path)
{
    return path.substr(path.rfind('/') + 1);
}

// A typed password in Windows-1252, or nothing when it holds a character the code page
// cannot hold (and so no stored password can have).
std::optional<std::string> cp1252Password(const std::string &typed)
{
    // Callers refuse an empty result: as a new password it is a CommandFailure, and as a password
    // to check it counts as incorrect.
    if (!fitsCp1252(typed))
        return std::nullopt;
    return utf8ToCp1252(typed);
}

std::string readNewPassword(PasswordInput &passwords)
{
    // Nothing read is a failure, but an empty line is an answer: an empty new password removes the
    // protection.
    const auto typed = passwords.read("New password (empty for none): ");
    if (!typed)
        throw CommandFailure("no new password was given");
    // Only a person is asked twice. The two UTF-8 answers are compared byte for byte, and a repeat
    // that cannot be read never matches.
    if (passwords.typedByPerson() && passwords.read("Repeat the new password: ") != typed)
        throw CommandFailure("the passwords don't match");
    const auto password = cp1252Password(*typed);
    if (!password)
        throw CommandFailure("a password can only hold characters that Windows-1252 has");
    // The length is counted on the converted text, one byte a character, with its blanks trimmed;
    // the stored password keeps its blanks.
    if (trimBlanks(*password).size() > size_t(PASSWORD_WIDTH))
        throw CommandFailure("a password holds at most 60 characters");
    return *password;
}

std::string newReminder(const CommandCall &call, const std::string &stored)
{
    // Without --reminder the library's current reminder is stored again, so it stays.
    const auto given = call.options.find("--reminder");
    if (given == call.options.end())
        return stored;
    // The given text is converted to the stored form before its length is checked against
    // BODY_WIDTH.
    const std::string reminder = storedText(given->second);
    if (trimBlanks(reminder).size() > size_t(BODY_WIDTH))
        throw CommandFailure("the reminder is longer than 12000 characters");
    return reminder;
}

// Reads a password with the prompt and checks it against the library at path; returns it
// as read.
std::string readRightPassword(const std::string &path, const std::string &prompt,
                              PasswordInput &passwords, ClearPassword clear)
{
    const auto typed = passwords.read(prompt);
    if (!typed)
        throw CommandFailure(path
                             + " is protected by a password: type it on the terminal or give it "
                               "on standard input with --password-stdin");
    // A password the code page cannot hold is reported as incorrect without checking the file.
    const auto password = cp1252Password(*typed);
    try {
        if (!password || !checkPassword(path, *password, clear).right)
            throw CommandFailure("incorrect password for " + path);
    } catch (const PasswordError &error) {
        throw CommandFailure(error.what());
    }
    // The typed UTF-8 text is returned, not the converted one, so checkedPassword hands back the
    // password as it was read.
    return *typed;
}

} // namespace

void unlockLibrary(const std::string &path, PasswordInput &passwords, ClearPassword clear)
{
    // Only the check matters here; a wrong or missing password throws, and the returned text is
    // dropped.
    readRightPassword(path, "Password for " + fileTitleOf(path) + ": ", passwords, clear);
}

std::optional<std::string> checkedPassword(const std::string &path, const std::string &prompt,
                                           PasswordInput &passwords)
{
    try {
        // An unprotected library asks for no password; a header that cannot be read becomes a
        // CommandFailure.
        if (!readPasswordSettings(path).isProtected)
            return std::nullopt;
    } catch (const StoreError &error) {
        throw CommandFailure(error.what());
    }
    // Keep: checking never rewrites the stored password.
    return readRightPassword(path, prompt, passwords, ClearPassword::Keep);
}

void runPasswordCommand(CommandCall &call)
{
    const std::string &path = call.arguments[0];
    requireLibraryFile(path);
    try {
        const PasswordSettings settings = readPasswordSettings(path);
        // The current password is checked with Keep, so the file is not rewritten before the new
        // password is stored.
        if (settings.isProtected)
            unlockLibrary(path, call.passwords, ClearPassword::Keep);
        const std::string password = readNewPassword(call.passwords);
        // newReminder runs before the store call, so a reminder that is too long fails before
        // anything is written.
        storeLibraryPassword(path, password, newReminder(call, settings.reminder));
    } catch (const StoreError &error) {
        // The store's message names the file and the reason already.
        throw CommandFailure(error.what());
    } catch (const PasswordError &error) {
        throw CommandFailure(error.what());
    }
}

} // namespace kestrane
