/*
 * Reads record 1 into LibraryHeader, opens a library read-only first and for writing only when it
 * must, writes a new library's first note, and checks library names. interpretHeader judges the
 * header from its count, the slots the file holds, and a size that is not a whole number of
 * records. headerOf adds the file's own read-only reason. openLibraryHeader opens for writing only
 * to set up a new library or finish an interrupted write.
 */
#include "store/LibraryHeader.h"

#include "formats/LibraryFile.h"
#include "formats/StoredText.h"
#include "formats/Text.h"
#include "state/AppState.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace kestrane {
namespace {

constexpr const char *kFirstTitle = "Enter Subject Title";
constexpr const char *kFirstBody = "Enter notes here.";
constexpr const char *kTempBody = "This is a temporary file. Please save with a new name.";

} // namespace

bool isProtected(const HeaderRecord &header)
{
    // The field is stored shifted; any text left after loading is a password.
    return !loadText(header.title, FieldKind::Shifted).empty();
}

LibraryHeader interpretHeader(const LibraryFile &file)
{
    const HeaderRecord header = file.readHeader();
    const int slotsHeld = file.slotsHeld();
    // A size not a multiple of RECORD_LENGTH means the last record is cut short.
    const bool torn = file.size() % RECORD_LENGTH != 0;
    LibraryHeader info;
    info.isProtected = isProtected(header);
    if (header.number > 0) {
        info.lastRecordNumber = header.number;
    } else if (header.number == 0 && slotsHeld <= 2 && !torn) {
        info.isNew = true;
    } else {
        info.isDamaged = true;
        info.readOnlyReason = DAMAGED_HEADER_REASON;
        // Otherwise the slots held stand in for the count, kept between 1 and MAX_RECORD_NUMBER.
        info.lastRecordNumber = static_cast<int16_t>(std::clamp(slotsHeld, 1, MAX_RECORD_NUMBER));
    }
    // A cut record makes the file damaged even with a good count, and its reason wins.
    if (torn) {
        info.isDamaged = true;
        info.readOnlyReason = TORN_RECORD_REASON;
    }
    return info;
}

namespace {

// Why the file cannot be written, asked without opening it for writing ("" when it can).
std::string writeRefusal(const std::string &path)
{
    // access(W_OK) asks for write permission without opening the file; the reason is errno's text.
    return ::access(path.c_str(), W_OK) == 0 ? std::string() : std::string(std::strerror(errno));
}

LibraryHeader headerOf(const LibraryFile &file)
{
    LibraryHeader info = interpretHeader(file);
    // A damaged header's reason comes before the file's own.
    if (info.readOnlyReason.empty())
        info.readOnlyReason = file.readOnlyReason();
    return info;
}

} // namespace

LibraryHeader peekLibraryHeader(const std::string &path)
{
    LibraryFile file(path, LibraryFile::Mode::ReadOnly);
    LibraryHeader info = headerOf(file);
    file.close();
    return info;
}

LibraryHeader openLibraryHeader(const std::string &path, NewLibrary newLibrary)
{
    const bool setUp = newLibrary == NewLibrary::SetUp;
    {
        std::error_code ec;
        // A failed existence check falls through to the create path.
        if (std::filesystem::exists(path, ec)) {
            LibraryFile file(path, LibraryFile::Mode::ReadOnly);
            LibraryHeader info = headerOf(file);
            // Most opens end here: only a new library and a killed write need writing.
            if ((!info.isNew || !setUp) && !file.interruptedWrite()) {
                file.close();
                // A damaged file keeps its reason; otherwise the permission check gives it.
                if (!info.isDamaged)
                    info.readOnlyReason = writeRefusal(path);
                return info;
            }
        }
    }
    // OpenOrCreate makes a missing file.
    LibraryFile file(path, LibraryFile::Mode::OpenOrCreate);
    LibraryHeader info = headerOf(file);
    // The count is written only for a new library being set up whose file can be written.
    if (info.isNew && setUp && file.writable())
        file.updateHeaderCount(2);
    file.close();
    return info;
}

void writeFirstNote(const LibraryPaths &paths)
{
    LibraryFile file(paths.file, LibraryFile::Mode::OpenOrCreate);
    // A count of 2: one note, at record 2.
    file.updateHeaderCount(2);
    NoteRecord record = file.readRecord(2);
    record.number = 2;
    storeText(record.title, kFirstTitle, FieldKind::Shifted);
    // A temporary library's first note tells the user to save it under a new name.
    storeText(record.body, paths.fileTitle == TEMP_LIBRARY_TITLE ? kTempBody : kFirstBody,
              FieldKind::Shifted);
    file.writeRecord(2, record);
    file.close();
}

std::string libraryNameProblem(const std::string &name)
{
    if (name.empty())
        return "Please enter a library name.";
    const bool dots = name == "." || name == "..";
    bool unsafe = dots;
    // Any '/', any byte below 0x20 or DEL makes the name unusable.
    for (char c : name)
        unsafe = unsafe || c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    return unsafe ? "A library name cannot contain \"/\" or control characters, "
                    "and cannot be \".\" or \"..\"."
                  : "";
}

std::string libraryCaption(const std::string &fileTitle)
{
    return "Kestrane - " + utf8ToStored(fileTitle);
}

} // namespace kestrane
