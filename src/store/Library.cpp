#include "store/Library.h"

#include "formats/Cp1252.h"
#include "formats/LibraryFile.h"
#include "formats/Text.h"

#include <algorithm>

namespace kestrane {
namespace {

constexpr const char *kFirstTitle = "Enter Subject Title";
constexpr const char *kFirstBody = "Enter notes here.";
constexpr const char *kTempBody = "This is a temporary file. Please save with a new name.";

} // namespace

LibraryHeader readLibraryHeader(const AppState &s)
{
    LibraryHeader info;
    LibraryFile file(s.currentFilePath, LibraryFile::Mode::OpenOrCreate);
    const HeaderRecord header = file.readRecord(1);
    if (header.number == 0) {
        // An empty file gets its header; a read-only one is read as it is.
        if (file.writable())
            file.updateHeaderCount(2);
    } else {
        // A negative count is a damaged header: read it as a library without notes.
        info.lastRecordNumber = std::max<int16_t>(header.number, 1);
        info.isProtected = !loadText(header.title, FieldKind::Shifted).empty();
    }
    file.close();
    return info;
}

void writeFirstNote(const AppState &s)
{
    LibraryFile file(s.currentFilePath, LibraryFile::Mode::OpenOrCreate);
    file.updateHeaderCount(2);
    NoteRecord record = file.readRecord(2);
    record.number = 2;
    storeText(record.title, kFirstTitle, FieldKind::Shifted);
    storeText(record.body, s.currentFileTitle == TEMP_LIBRARY_TITLE ? kTempBody : kFirstBody,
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
    for (char c : name)
        unsafe = unsafe || c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    return unsafe ? "A library name cannot contain \"/\" or control characters, "
                    "and cannot be \".\" or \"..\"."
                  : "";
}

std::string libraryCaption(const std::string &fileTitle)
{
    return "Kestrane - " + utf8ToCp1252(fileTitle);
}

std::string fileNameOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace kestrane
