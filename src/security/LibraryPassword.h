#pragma once
// A library's password and reminder in its header record: what is read, checked and
// stored. The password field holds the password's hash; a field from an older file may
// still hold the password itself, which is checked as it is and replaced by its hash on
// the first right answer.
#include "formats/LibraryFile.h"
#include "state/Notice.h"
#include "store/Library.h"

#include <optional>
#include <string>
#include <string_view>

namespace kestrane {

inline constexpr int PASSWORD_WIDTH = 60;

// The form a new password is stored in: without leading and trailing blanks, at most
// 60 characters (Windows-1252 bytes).
std::string storedPasswordForm(std::string_view password);

// The password field for a new password: the hash of its stored form, or empty (no
// password) when that is empty. Slow on purpose; call it before locking the file.
// Throws PasswordError.
std::string passwordField(std::string_view password);

// Puts a password field and a reminder (less blanks at its ends) into the header of a
// library open for writing; the header's count stays. Throws StoreError.
void writePasswordHeader(LibraryFile &file, const std::string &field, std::string_view reminder);

// passwordField and writePasswordHeader on the library at path, opened and closed here,
// after a category change a killed program left is finished. A library whose header is
// damaged is not written. Throws StoreError, PasswordError.
void storeLibraryPassword(const std::string &path, std::string_view password,
                          std::string_view reminder);

// Stores a new password (its hash; none for an empty one) and reminder in the open
// library's header under its lock. The load's snapshot takes our own write, so the next save
// does not take it for another program's. Returns the failure, or nothing.
std::optional<Notice> storeOpenLibraryPassword(Library &library, std::string_view password,
                                               std::string_view reminder);

struct PasswordSettings
{
    bool isProtected = false;
    std::string reminder;
};

// Whether the library at path has a password, and its reminder. Throws StoreError.
PasswordSettings readPasswordSettings(const std::string &path);

// What becomes of a field that still holds a password in the clear once it was answered.
enum class ClearPassword {
    Keep, // commands that only read, and libraries open for reading only, never write
    Replace, // replaced by its hash; a file that cannot be written now keeps it
};

struct PasswordCheck
{
    bool right = false;
    std::string reminder;
};

// Checks a typed password (Windows-1252, blanks at its ends do not count) against the
// library at path. Throws StoreError, PasswordError.
PasswordCheck checkPassword(const std::string &path, std::string_view typed, ClearPassword clear);

} // namespace kestrane
