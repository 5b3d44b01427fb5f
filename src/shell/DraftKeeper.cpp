/*
 * Keeps one crash draft per program window in a private folder and finds drafts left by windows
 * that have ended. Each window marks itself with an "<id>.window" file on which it holds an
 * exclusive flock from start until destruction; its draft is "<id>-<16 hex digits of the library
 * path's hash>.draft". keep writes the draft and noteSettled removes it. A draft counts as left
 * when its window file is missing or unlocked; claimLeft renames such a draft under this window's
 * id, and giveBack renames this window's draft under a fresh id so that the next start finds it.
 * Most calls do nothing until start has succeeded.
 */
#include "shell/DraftKeeper.h"

#include "formats/Durable.h"
#include "formats/Hash.h"
#include "formats/StoreError.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace kestrane {
namespace {

constexpr const char *kDraftSuffix = ".draft";
constexpr const char *kWindowSuffix = ".window";

// Sixteen zero-padded lowercase hex digits, so ids and keys have a fixed width: 255 gives
// "00000000000000ff".
std::string hex(uint64_t value)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

std::string newWindowId()
{
    std::random_device random;
    return hex((uint64_t(random()) << 32) ^ random());
}

// The window id a draft's file name starts with ("" for a name not of ours).
std::string windowOf(const std::string &fileName)
{
    // A draft name needs a dash and the ".draft" ending, and the id is what precedes the first
    // dash, so window files such as "<id>.window" give "".
    const auto dash = fileName.find('-');
    if (dash == std::string::npos || fileName.size() < 6
        || fileName.compare(fileName.size() - 6, 6, kDraftSuffix) != 0)
        return "";
    return fileName.substr(0, dash);
}

void makePrivateFolder(const std::string &folder)
{
    std::error_code ec;
    const fs::path path = fs::path(folder).lexically_normal();
    // A folder given with a trailing "/" normalises to an empty file name, and its parent_path is
    // then the folder itself: "/s/Kestrane/" gives "/s/Kestrane".
    const fs::path target = path.has_filename() ? path : path.parent_path();
    fs::create_directories(target.parent_path(), ec);
    // Only the last folder is made with mode 0700; a folder that exists already is accepted as it
    // is.
    if (::mkdir(target.c_str(), 0700) != 0 && errno != EEXIST)
        failFileStep("cannot create", target.string(), errno);
    syncFolder(target.parent_path().string());
}

} // namespace

// A relative $XDG_STATE_HOME is ignored, so "state" with HOME "/home/a" gives
// "/home/a/.local/state/Kestrane/".
std::string draftFolder(const char *xdgStateHome, const char *home)
{
    if (xdgStateHome && xdgStateHome[0] == '/')
        return std::string(xdgStateHome) + "/Kestrane/";
    if (home && home[0] != '\0')
        return std::string(home) + "/.local/state/Kestrane/";
    return "";
}

DraftKeeper::DraftKeeper(DraftTimer &timer)
    : timer_(timer)
{ }

DraftKeeper::~DraftKeeper()
{
    // The window file is unlinked before close releases the lock; with the file gone,
    // windowRunning reports this id as not running, so any draft still kept is offered at the next
    // start.
    if (windowFd_ < 0)
        return;
    ::unlink((folder_ + window_ + kWindowSuffix).c_str());
    ::close(windowFd_);
}

void DraftKeeper::start(const std::string &folder)
{
    if (folder.empty() || windowFd_ >= 0)
        return;
    makePrivateFolder(folder);
    folder_ = folder.back() == '/' ? folder : folder + "/";
    window_ = newWindowId();
    // Locked under a name no other window looks at, then named: a window file that others
    // see is always held by its running window.
    const std::string hidden = folder_ + "." + window_ + kWindowSuffix;
    // O_EXCL makes a new file every time, so a name that is taken already fails instead of sharing
    // another window's file.
    const int fd = ::open(hidden.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        failFileStep("cannot create", hidden, errno);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0
        || ::rename(hidden.c_str(), (folder_ + window_ + kWindowSuffix).c_str()) != 0) {
        // errno is saved first because close and unlink can change it.
        const int error = errno;
        ::close(fd);
        ::unlink(hidden.c_str());
        failFileStep("cannot create", hidden, error);
    }
    // Set last, so a start that throws leaves the keeper inactive.
    windowFd_ = fd;
}

void DraftKeeper::noteEdited()
{
    if (windowFd_ >= 0)
        timer_.start(DRAFT_DELAY_MS);
}

void DraftKeeper::noteSettled()
{
    if (windowFd_ < 0)
        return;
    timer_.stop();
    if (current_.empty())
        return;
    ::unlink(current_.c_str());
    current_.clear();
    // Flushed, so that a saved note's draft never comes back after a power cut.
    try {
        syncFolder(folder_);
    } catch (const StoreError &) {
        // The draft is gone from the folder; the flush only makes that last.
    }
}

void DraftKeeper::keep(const NoteDraft &draft)
{
    if (windowFd_ < 0)
        return;
    const std::string path = draftPathFor(draft.libraryPath, window_);
    // The new draft is written before the old one goes, so a draft stays on disk throughout; a
    // different path means the library changed, and only the latest draft is kept.
    writeDraftFile(path, draft);
    if (!current_.empty() && current_ != path)
        ::unlink(current_.c_str());
    current_ = path;
}

std::optional<std::string> DraftKeeper::leftLibrary()
{
    for (const std::string &path : leftDrafts())
        if (const auto draft = readDraftFile(path))
            return draft->libraryPath;
    return std::nullopt;
}

std::optional<NoteDraft> DraftKeeper::claimLeft(const std::string &libraryPath)
{
    // The argument is normalised the way drafts name their library, so two different spellings of
    // one library's path match.
    const std::string library = draftLibraryPath(libraryPath);
    for (const std::string &path : leftDrafts()) {
        const auto draft = readDraftFile(path);
        if (!draft || draft->libraryPath != library)
            continue;
        const std::string mine = draftPathFor(library, window_);
        // Another window starting now may claim it first; then it is that window's.
        if (::rename(path.c_str(), mine.c_str()) != 0)
            continue;
        current_ = mine;
        // The ended window's marker file goes once its last draft has been taken.
        forgetWindow(windowOf(fs::path(path).filename().string()));
        return draft;
    }
    return std::nullopt;
}

void DraftKeeper::giveBack()
{
    timer_.stop();
    if (current_.empty())
        return;
    // A draft that cannot be read, or whose rename fails, stays current.
    const auto draft = readDraftFile(current_);
    // Under the id of a window that never ran, which no lock holds.
    if (draft
        && ::rename(current_.c_str(), draftPathFor(draft->libraryPath, newWindowId()).c_str()) == 0)
        current_.clear();
}

std::vector<std::string> DraftKeeper::leftDrafts() const
{
    std::vector<std::pair<fs::file_time_type, std::string>> found;
    std::error_code ec;
    if (windowFd_ < 0)
        return {};
    for (const auto &entry : fs::directory_iterator(folder_, ec)) {
        const std::string window = windowOf(entry.path().filename().string());
        if (window.empty() || window == window_ || windowRunning(window))
            continue;
        // A time that cannot be read is file_time_type::min(), which sorts last.
        found.emplace_back(entry.last_write_time(ec), entry.path().string());
    }
    // std::greater on the pairs puts the newest draft first; equal times fall back to comparing
    // the paths.
    std::sort(found.begin(), found.end(), std::greater<>());
    std::vector<std::string> paths;
    for (auto &[time, path] : found)
        paths.push_back(path);
    return paths;
}

bool DraftKeeper::windowRunning(const std::string &window) const
{
    const int fd = ::open((folder_ + window + kWindowSuffix).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // A non-blocking shared lock fails while the owning window holds its exclusive lock.
    const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0;
    ::close(fd);
    return held;
}

void DraftKeeper::forgetWindow(const std::string &window) const
{
    std::error_code ec;
    // Any draft still named with that id keeps the window file.
    for (const auto &entry : fs::directory_iterator(folder_, ec))
        if (windowOf(entry.path().filename().string()) == window)
            return;
    const std::string path = folder_ + window + kWindowSuffix;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return;
    // The exclusive lock succeeds only when no running window holds the file, so a running window
    // is never unmarked.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        ::unlink(path.c_str());
    ::close(fd);
}

std::string DraftKeeper::draftPathFor(const std::string &libraryPath,
                                      const std::string &window) const
{
    const std::string library = draftLibraryPath(libraryPath);
    // Hashing the normalised path gives a fixed-length name whatever characters the path contains.
    return folder_ + window + "-" + hex(hashBytes(library.data(), library.size())) + kDraftSuffix;
}

std::string draftLibraryPath(const std::string &path)
{
    std::error_code ec;
    const fs::path full = fs::absolute(path, ec);
    return ec ? path : full.lexically_normal().string();
}

} // namespace kestrane
