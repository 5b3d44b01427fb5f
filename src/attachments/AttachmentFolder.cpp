/*
 * Finds, makes and lists a note's attachment folder inside the library folder. attachmentFolderOf
 * turns a row's stored folder name (CP1252 with padding blanks) into a path, and refuses names
 * that may not become part of one. ensureAttachmentFolder either remakes a recorded folder or
 * makes a fresh one named from the time through makeFreeFolder, then records it in the library,
 * deleting the new folder again when recording fails. listFolderFiles reads the folder through
 * HeldFolder and sorts its regular files and links without regard to case; listAttachedFiles then
 * drops the links file from that list.
 */
#include "attachments/AttachmentFolder.h"

#include "formats/Cp1252.h"
#include "formats/Durable.h"
#include "formats/FolderName.h"
#include "formats/HeldFolder.h"
#include "formats/LinksFile.h"
#include "formats/Text.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace kestrane {
namespace fs = std::filesystem;
namespace {

// Names tried after the one made from the time is taken: "-2" up to this.
constexpr int kMaxSuffix = 999;

// Uses symlink_status rather than status, so a name held by a link, even a broken one, counts as
// taken. A failed query reads as no entry.
bool entryExists(const std::string &path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool makeFolder(const std::string &path)
{
    return makeFolderDurably(path);
}

} // namespace

std::optional<std::string> makeFreeFolder(const std::string &libraryFolder, const std::string &base)
{
    // For example, with base "12132026001530": n=1 tries the base, n=2 tries "12132026001530-2",
    // and so on up to "-999". An entry of any kind at a name skips that name.
    for (int n = 1; n <= kMaxSuffix; ++n) {
        const std::string name = n == 1 ? base : base + "-" + std::to_string(n);
        const std::string path = libraryFolder + name;
        if (entryExists(path))
            continue;
        // When making fails but the entry now exists, another process took the name in between, so
        // the next suffix is tried. When the entry is still absent, making itself fails and the
        // search stops.
        if (makeFolder(path))
            return name;
        if (!entryExists(path))
            return std::nullopt;
    }
    // Reached only when all 999 names are taken.
    return std::nullopt;
}

std::string folderNameAt(const std::tm &t)
{
    char name[40];
    // tm_mon counts from 0 and tm_year from 1900, hence the +1 and +1900. With tm_hour 0, tm_min
    // 15 and tm_sec 30, the name ends "001530".
    std::snprintf(name, sizeof name, "%02d%02d%04d%02d%02d%02d", t.tm_mon + 1, t.tm_mday,
                  t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
    return name;
}

std::tm localTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    // localtime_r writes into local rather than into a shared static buffer.
    localtime_r(&now, &local);
    return local;
}

std::optional<std::string> attachmentFolderOf(const Library &library, const RecordRow &row)
{
    // A zero flag means no folder, whatever name the row stores.
    if (row.folderFlag == 0)
        return std::nullopt;
    // The stored name is trimmed of blanks and converted from CP1252 before it is checked and
    // joined into a path.
    const std::string name = cp1252ToUtf8(trimBlanks(row.folderName));
    if (!isAttachmentFolderName(name))
        return std::nullopt;
    return library.paths().attachmentFolder(name);
}

std::optional<std::string> attachmentFolderOfRow(const Library &library, int row)
{
    // Rows count from 1; 0 or a row past the table's size gives nothing.
    if (row < 1 || row > int(library.table().size()))
        return std::nullopt;
    return attachmentFolderOf(library, library.table()[size_t(row - 1)]);
}

NoteFolder ensureAttachmentFolder(Library &library, int record, bool dirty, const std::tm &now)
{
    NoteFolder result;
    const int row = library.rowOf(record);
    // rowOf gives 0 for a record not in the table; the result then holds neither a folder nor a
    // failure.
    if (row == 0)
        return result;
    // With a recorded folder, a link is refused with a notice. An open folder is used as it is,
    // and a missing one is made again under its own name. If it cannot be made, the result stays
    // empty without a notice.
    if (const auto folder = attachmentFolderOfRow(library, row)) {
        const HeldFolder held(*folder);
        if (held.state() == HeldFolder::State::Link)
            result.failure = linkedFolderNotice(folder);
        else if (held.isOpen() || makeFolder(*folder))
            result.folder = folder;
        return result;
    }
    const std::string libraryFolder = library.paths().folder;
    // No free name also leaves the result empty, with no failure.
    const auto name = makeFreeFolder(libraryFolder, folderNameAt(now));
    if (!name)
        return result;
    // recordFolder may read the table again, which it reports in result.reloaded.
    result.failure = library.recordFolder({ record, dirty }, *name, result.reloaded);
    if (result.failure) {
        std::error_code ec;
        // The new folder is removed so that no unrecorded folder is left behind. fs::remove
        // deletes only an empty folder, and ec keeps a failure silent.
        fs::remove(libraryFolder + *name, ec);
        return result;
    }
    // The row is looked up again from reloaded.record, because the table may have been read again
    // and the note's row may have moved.
    result.folder = attachmentFolderOfRow(library, library.rowOf(result.reloaded.record));
    return result;
}

std::optional<Notice> linkedFolderNotice(const std::optional<std::string> &folder)
{
    // A missing folder is not in the Link state, so it gives nothing.
    if (!folder || HeldFolder(*folder).state() != HeldFolder::State::Link)
        return std::nullopt;
    return Notice { FOLDER_IS_LINK, "Attachment Aborted" };
}

std::vector<std::string> listFolderFiles(const std::string &folder)
{
    const HeldFolder held(folder);
    if (!held.isOpen())
        return {};
    // The pairs sort by folded form first and by name second, so names that differ only in case
    // still keep a fixed order.
    std::vector<std::pair<std::string, std::string>> listed; // (folded form, name)
    std::error_code ec;
    // Iteration stops at the first error, keeping the names read so far.
    for (fs::directory_iterator it(held.pathOf(""), ec), done; !ec && it != done;
         it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code kindError;
        // Links are classified as links, not as what they lead to. Anything other than a regular
        // file or a link, such as a sub-folder or an entry whose kind is unknown, is skipped.
        const fs::file_type kind = it->symlink_status(kindError).type();
        if (name.empty() || name.front() == '.'
            || (kind != fs::file_type::regular && kind != fs::file_type::symlink))
            continue;
        // Names are compared by their CP1252 bytes after foldCase, not by their UTF-8 form.
        std::string folded = utf8ToCp1252(name);
        for (char &c : folded)
            c = char(foldCase(static_cast<unsigned char>(c)));
        listed.emplace_back(std::move(folded), std::move(name));
    }
    std::sort(listed.begin(), listed.end());
    std::vector<std::string> names;
    names.reserve(listed.size());
    for (auto &entry : listed)
        names.push_back(std::move(entry.second));
    return names;
}

std::string linkedFileRefusal(const std::string &name)
{
    return name + " is a link to another place; Kestrane does not open it.";
}

bool isLinkedFile(const std::string &folder, const std::string &name)
{
    return HeldFolder(folder).isLink(name);
}

std::vector<std::string> listAttachedFiles(const std::optional<std::string> &folder)
{
    if (!folder)
        return {};
    std::vector<std::string> names = listFolderFiles(*folder);
    // Removes every entry exactly equal to the links file name.
    std::erase(names, std::string(LINKS_FILE_NAME));
    return names;
}

} // namespace kestrane
