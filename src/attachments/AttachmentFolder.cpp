#include "attachments/AttachmentFolder.h"

#include "formats/Cp1252.h"
#include "formats/FolderName.h"
#include "formats/LinksFile.h"
#include "formats/Text.h"
#include "store/NoteFolder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace kestrane {
namespace fs = std::filesystem;
namespace {

// Names tried after the one made from the time is taken: "-2" up to this.
constexpr int kMaxSuffix = 999;

const RecordRow *currentRecordRow(const AppState &s)
{
    if (s.currentRecordNumber == 0 || s.currentRow < 1 || s.currentRow > int(s.recordTable.size()))
        return nullptr;
    return &s.recordTable[size_t(s.currentRow - 1)];
}

bool entryExists(const std::string &path)
{
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

} // namespace

std::optional<std::string> makeFreeFolder(FileOps &fileOps, const std::string &libraryFolder,
                                          const std::string &base)
{
    for (int n = 1; n <= kMaxSuffix; ++n) {
        const std::string name = n == 1 ? base : base + "-" + std::to_string(n);
        const std::string path = libraryFolder + name;
        if (entryExists(path))
            continue;
        if (fileOps.makeFolder(path))
            return name;
        if (!entryExists(path))
            return std::nullopt;
    }
    return std::nullopt;
}

std::string folderNameAt(const std::tm &t)
{
    char name[40];
    std::snprintf(name, sizeof name, "%02d%02d%04d%02d%02d%02d", t.tm_mon + 1, t.tm_mday,
                  t.tm_year + 1900, t.tm_hour, t.tm_min, t.tm_sec);
    return name;
}

std::optional<std::string> attachmentFolderOf(const AppState &state, const RecordRow &row)
{
    if (row.folderFlag == 0)
        return std::nullopt;
    const std::string name = cp1252ToUtf8(trimBlanks(row.folderName));
    if (!isSafeFolderName(name))
        return std::nullopt;
    return state.libraryFolderPath + name + "/";
}

std::optional<std::string> currentAttachmentFolder(const AppState &state)
{
    if (state.currentRecordNumber == 0 || state.currentRow < 1
        || state.currentRow > int(state.recordTable.size()))
        return std::nullopt;
    return attachmentFolderOf(state, state.recordTable[size_t(state.currentRow - 1)]);
}

bool ensureAttachmentFolder(Context &ctx)
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    return ensureAttachmentFolder(ctx, local);
}

bool ensureAttachmentFolder(Context &ctx, const std::tm &now)
{
    AppState &s = ctx.state;
    // A note just added is the current row while the table is still in file order.
    s.addPending = false;
    const RecordRow *row = currentRecordRow(s);
    if (row == nullptr)
        return false;
    if (const auto folder = attachmentFolderOf(s, *row)) {
        // A recorded folder that went missing is made again under its own name.
        return entryExists(*folder) || ctx.fileOps.makeFolder(*folder);
    }
    const auto name = makeFreeFolder(ctx.fileOps, s.libraryFolderPath, folderNameAt(now));
    if (!name)
        return false;
    if (!recordNoteFolder(ctx, *name)) {
        std::error_code ec;
        fs::remove(s.libraryFolderPath + *name, ec);
        return false;
    }
    return true;
}

std::vector<std::string> listFolderFiles(const std::string &folder)
{
    std::vector<std::pair<std::string, std::string>> listed; // (folded form, name)
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), done; !ec && it != done; it.increment(ec)) {
        std::string name = it->path().filename().string();
        std::error_code kindError;
        if (name.empty() || name.front() == '.' || !it->is_regular_file(kindError))
            continue;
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

std::vector<std::string> listAttachedFiles(const AppState &state)
{
    const auto folder = currentAttachmentFolder(state);
    if (!folder)
        return {};
    std::vector<std::string> names = listFolderFiles(*folder);
    std::erase(names, std::string(LINKS_FILE_NAME));
    return names;
}

} // namespace kestrane
