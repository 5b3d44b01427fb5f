/*
 * Adds one note of a read-only source library to the end of the open library. addNoteFromSource
 * checks the row, reads the body from the source's file, copies the row's attachment folder under
 * a free name, then appends the record. A failed read or copy ends with a notice and no note. A
 * copied folder is removed again when the append fails.
 */
#include "exchange/AddFromSource.h"

#include "attachments/AttachmentFolder.h"
#include "formats/Cp1252.h"
#include "formats/Durable.h"
#include "formats/FolderName.h"
#include "formats/LibraryFile.h"
#include "formats/Text.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace kestrane {
namespace {

constexpr const char *kNotAdded = "The note could not be added.";

// failed stops the add; an empty name with failed false means the note goes in without a folder.
struct CopiedFolder
{
    bool failed = false;
    std::string name; // "" when the note comes without a folder
    std::vector<std::string> leftOutLinks;
};

// Copies the source row's attachment folder into the library's folder under a name no
// entry there has.
CopiedFolder copyAttachmentFolder(const Library &library, const SourceLibrary &source,
                                  const RecordRow &row)
{
    const std::string name = cp1252ToUtf8(trimBlanks(row.folderName));
    std::error_code ec;
    // Only a row whose flag is 1 and whose trimmed name passes isAttachmentFolderName has a folder
    // to copy.
    if (row.folderFlag != 1 || !isAttachmentFolderName(name))
        return {};
    // symlink_status does not follow a link, so a folder that is itself a link goes into
    // leftOutLinks by its name and is not copied; a missing path is no directory, so the note goes
    // without one.
    const auto kind = std::filesystem::symlink_status(source.paths.folder + name, ec).type();
    if (kind == std::filesystem::file_type::symlink)
        return { false, {}, { name } };
    if (kind != std::filesystem::file_type::directory)
        return {};
    // Having no free name fails the add rather than dropping the attachments.
    const auto copyName = makeFreeFolder(library.paths().folder, name);
    if (!copyName)
        return { true, {}, {} };
    try {
        std::vector<std::string> leftOut
            = copyFolderDurably(source.paths.folder + name, library.paths().folder + *copyName);
        return { false, *copyName, std::move(leftOut) };
    } catch (const StoreError &) {
        // A partial copy is removed before the failure is reported; errors there are ignored
        // through ec.
        std::filesystem::remove_all(library.paths().folder + *copyName, ec);
        return { true, {}, {} };
    }
}

// The source is only read: its note's body comes from its file when the note is added.
std::string sourceBody(const SourceLibrary &source, const RecordRow &row)
{
    const LibraryFile file(source.paths.file, LibraryFile::Mode::ReadOnly);
    return loadText(file.readRecord(row.recordNumber).body, FieldKind::Shifted);
}

NoteRecord recordFrom(const RecordRow &row, const std::string &body, const std::string &category,
                      const std::string &folderName)
{
    NoteRecord record;
    storeText(record.title, trimBlanks(row.title), FieldKind::Shifted);
    storeText(record.body, trimBlanks(body), FieldKind::Shifted);
    storeText(record.category, category, FieldKind::Shifted);
    storeText(record.folderName, utf8ToCp1252(folderName), FieldKind::Plain);
    record.folderFlag = folderName.empty() ? 0 : 1;
    return record;
}

} // namespace

std::string leftOutLinksMessage(const std::vector<std::string> &leftOut)
{
    std::string message;
    for (const std::string &name : leftOut)
        message += (message.empty() ? "Left out, because they are links: " : ", ") + name;
    return message;
}

AddedFromSource addNoteFromSource(Library &library, const SourceLibrary &source, int sourceRow,
                                  const std::string &category)
{
    if (sourceRow < 1 || sourceRow > int(source.table.size()))
        return {};
    const RecordRow &row = source.table[size_t(sourceRow - 1)];
    std::string body;
    try {
        body = sourceBody(source, row);
    } catch (const StoreError &error) {
        return { { Notice { std::string(kNotAdded) + "\n" + error.what() }, 0, {} }, {} };
    }
    CopiedFolder folder = copyAttachmentFolder(library, source, row);
    if (folder.failed)
        return {
            { Notice { std::string(kNotAdded) + "\nIts attachments could not be copied." }, 0, {} },
            {}
        };
    AppendedNote added
        = library.appendNote(recordFrom(row, body, category, folder.name), kNotAdded);
    // A failed append must not leave the copied folder in the library's folder.
    if (added.failure && !folder.name.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(library.paths().folder + folder.name, ec);
    }
    return { std::move(added), std::move(folder.leftOutLinks) };
}

} // namespace kestrane
