/*
 * Reads, checks and stores a library's password field and reminder in header record 1. The
 * password is always hashed before any file is opened for writing. A clear password from an older
 * file is compared exactly, and when asked it is replaced by its hash, but only if the field still
 * holds what was read.
 */
#include "security/LibraryPassword.h"

#include "formats/StoredText.h"
#include "formats/Text.h"
#include "security/PasswordHash.h"
#include "store/CategoryChanges.h"
#include "store/LibraryHeader.h"

#include <optional>

namespace kestrane {
namespace {

HeaderRecord readHeader(const std::string &path)
{
    // Opened read-only, so a check also works on a file that cannot be written.
    LibraryFile file(path, LibraryFile::Mode::ReadOnly);
    HeaderRecord header = file.readHeader();
    file.close();
    return header;
}

// Replaces a clear password by its hash, unless the field changed since it was read.
void replaceClearPassword(const std::string &path, const std::string &clearField)
{
    const std::string hash = hashPassword(clearField);
    std::optional<LibraryFile> file;
    try {
        file.emplace(path, LibraryFile::Mode::ReadWrite);
    } catch (const StoreError &) {
        // A library the user may not write, or another program holds, still opens; its
        // field stays until it is unlocked again where it can be written.
        return;
    }
    // The header is read again under the write lock, because the field may have changed since
    // checkPassword read it.
    HeaderRecord header = file->readRecord(1);
    // A damaged header, or a field that no longer holds the clear password, is left untouched.
    if (interpretHeader(*file).isDamaged
        || loadText(header.title, FieldKind::Shifted) != clearField)
        return;
    storeText(header.title, hash, FieldKind::Shifted);
    file->writeRecord(1, header);
    file->close();
}

} // namespace

std::string storedPasswordForm(std::string_view password)
{
    // Blanks go first and then the cut, so "  abc  " becomes "abc" and at most 60 bytes remain.
    return trimBlanks(password).substr(0, PASSWORD_WIDTH);
}

std::string passwordField(std::string_view password)
{
    const std::string stored = storedPasswordForm(password);
    // An empty field means the library has no password.
    return stored.empty() ? std::string() : hashPassword(stored);
}

void writePasswordHeader(LibraryFile &file, const std::string &field, std::string_view reminder)
{
    HeaderRecord header = file.readRecord(1);
    // Only the title and body of record 1 change; the rest of the header is written back as it was
    // read.
    storeText(header.title, field, FieldKind::Shifted);
    storeText(header.body, trimBlanks(reminder), FieldKind::Shifted);
    file.writeRecord(1, header);
}

void storeLibraryPassword(const std::string &path, std::string_view password,
                          std::string_view reminder)
{
    const std::string field = passwordField(password);
    LibraryFile file(path, LibraryFile::Mode::ReadWrite);
    if (const LibraryHeader header = interpretHeader(file); header.isDamaged)
        throw StoreError(path + " can only be read: " + header.readOnlyReason);
    // A category change left unfinished is completed before the header is written.
    finishCategoryChange(LibraryPaths::ofFile(path), file);
    writePasswordHeader(file, field, reminder);
    file.close();
}

std::optional<Notice> storeOpenLibraryPassword(Library &library, std::string_view password,
                                               std::string_view reminder)
{
    constexpr const char *kStoreFailed = "The password could not be stored.";
    // The hash is made before the file is locked: it takes a moment.
    std::string field;
    try {
        field = passwordField(password);
    } catch (const PasswordError &error) {
        return Notice { std::string(kStoreFailed) + "\n" + utf8ToStored(error.what()) };
    }
    LibraryWrite write = library.beginWrite(kStoreFailed);
    if (!write.file)
        return write.failure;
    try {
        // The snapshot is checked before writing, and our write is recorded only if it matched, so
        // a change by another program stays visible.
        const bool matched = library.fileUnchanged(*write.file, { 1 });
        writePasswordHeader(*write.file, field, reminder);
        write.file->commit();
        if (matched)
            library.ownWrite(*write.file, { 1 });
        write.file->close();
    } catch (const StoreError &error) {
        return writeFailure(error, kStoreFailed);
    }
    return std::nullopt;
}

PasswordSettings readPasswordSettings(const std::string &path)
{
    const HeaderRecord header = readHeader(path);
    return { isProtected(header), loadText(header.body, FieldKind::Shifted) };
}

PasswordCheck checkPassword(const std::string &path, std::string_view typed, ClearPassword clear)
{
    const HeaderRecord header = readHeader(path);
    const std::string field = loadText(header.title, FieldKind::Shifted);
    // The typed answer is trimmed, but the stored field is compared as it loads.
    const std::string answer = trimBlanks(typed);
    PasswordCheck check;
    check.reminder = loadText(header.body, FieldKind::Shifted);
    if (isPasswordHash(field)) {
        check.right = passwordMatchesHash(answer, field);
    } else {
        // An older file keeps the password itself: compared exactly, case and all.
        check.right = answer == field;
        // An empty field matches an empty answer, but there is nothing to hash then.
        if (check.right && !field.empty() && clear == ClearPassword::Replace)
            replaceClearPassword(path, field);
    }
    return check;
}

} // namespace kestrane
