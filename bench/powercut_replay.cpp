// powercut-replay FOLDER SHIM [SAMPLE]: runs each kind of write (add, save, delete by
// journal, delete by writing the file anew) once, with SHIM (write_log_shim) preloaded,
// which logs every change made to the library's folder. The library holds 40 notes, and
// 300 for the delete that writes the file anew (only a move of more records than the
// journal takes does), so that every state is small enough to write thousands of. From the log it
// builds every state a power cut could leave: after each prefix of the logged changes, the files as
// last flushed plus any subset of the pages written since (all subsets when there are few, SAMPLE
// of them, 40 by default, when there are many), and the folder's names as last flushed plus each
// prefix of the renames, creations and removals since. Each state is opened as the
// program opens a library and checked against the notes before and after the write.
// Run by hand; not a test.
#include "BenchLibrary.h"
#include "StoreModel.h"
#include "formats/Hash.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kestrane;
using namespace kestrane::stress;
namespace fs = std::filesystem;

namespace {

constexpr size_t kPage = 4096;
constexpr const char *kName = "Cut.dvk";

struct Event
{
    char kind = 0;
    std::string path;
    int64_t a = 0;
    int64_t b = 0;
    std::string bytes;
    std::string second;
};

std::vector<Event> readLog(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<Event> events;
    auto text = [&]() {
        uint32_t size = 0;
        in.read(reinterpret_cast<char *>(&size), 4);
        std::string s(size, '\0');
        in.read(s.data(), size);
        return s;
    };
    for (Event e; in.read(&e.kind, 1);) {
        e.path = text();
        in.read(reinterpret_cast<char *>(&e.a), 8);
        in.read(reinterpret_cast<char *>(&e.b), 8);
        e.bytes = text();
        e.second = text();
        events.push_back(e);
    }
    return events;
}

// What the disk holds for one file: its bytes as last flushed, its bytes now, and the
// pages written since the flush.
struct FileState
{
    std::string durable;
    std::string latest;
    std::set<size_t> dirty;
};

struct DirChange
{
    char kind; // 'L' a new name, 'R' a rename, 'U' a removal
    std::string from;
    std::string to;
    int file = -1;
};

struct Disk
{
    std::vector<FileState> files;
    std::map<std::string, int> durableNames;
    std::map<std::string, int> latestNames;
    std::vector<DirChange> pending;
    // The file each inode of the logged run was.
    std::map<uint64_t, int> fileOfInode;
};

void markPages(FileState &f, size_t from, size_t to)
{
    for (size_t p = from / kPage; p * kPage < to; ++p)
        f.dirty.insert(p);
}

void applyName(std::map<std::string, int> &names, const DirChange &c)
{
    if (c.kind == 'L')
        names[c.to] = c.file;
    else if (c.kind == 'U')
        names.erase(c.from);
    else if (names.count(c.from)) {
        names[c.to] = names[c.from];
        names.erase(c.from);
    }
}

void apply(Disk &disk, const Event &e, const std::string &folder)
{
    const std::string name = fs::path(e.path).filename().string();
    const bool isFolder = fs::path(e.path) == fs::path(folder);
    if (e.kind == 'O' && !isFolder) {
        if ((e.a & O_CREAT) && !disk.latestNames.count(name)) {
            disk.files.push_back({});
            const DirChange link { 'L', "", name, int(disk.files.size()) - 1 };
            disk.latestNames[name] = link.file;
            disk.pending.push_back(link);
        }
        if (e.a & O_TRUNC) {
            FileState &f = disk.files[size_t(disk.latestNames[name])];
            markPages(f, 0, std::max(f.latest.size(), f.durable.size()));
            f.latest.clear();
        }
        if (disk.latestNames.count(name))
            disk.fileOfInode[uint64_t(e.b)] = disk.latestNames[name];
    } else if (e.kind == 'W' || e.kind == 'A' || e.kind == 'T') {
        FileState &f = disk.files[size_t(disk.latestNames.at(name))];
        const size_t end = e.kind == 'T' ? size_t(e.a) : size_t(e.a + e.b);
        const size_t old = f.latest.size();
        if (e.kind == 'T' || end > old)
            f.latest.resize(e.kind == 'T' ? end : std::max(end, old), '\0');
        if (e.kind == 'W')
            f.latest.replace(size_t(e.a), e.bytes.size(), e.bytes);
        // A write or an allocation changes its own range; a truncation the bytes between
        // the old and the new length.
        if (e.kind == 'T')
            markPages(f, std::min(end, old), std::max(end, old));
        else
            markPages(f, size_t(e.a), end);
    } else if (e.kind == 'S' && isFolder) {
        for (const DirChange &c : disk.pending)
            applyName(disk.durableNames, c);
        disk.pending.clear();
    } else if (e.kind == 'S') {
        FileState &f = disk.files[size_t(disk.latestNames.at(name))];
        f.durable = f.latest;
        f.dirty.clear();
    } else if (e.kind == 'R' || e.kind == 'U') {
        const DirChange c { e.kind, name, fs::path(e.second).filename().string(), -1 };
        applyName(disk.latestNames, c);
        disk.pending.push_back(c);
    }
}

// A file's bytes after a power cut that kept the chosen pages written since its flush.
std::string survived(const FileState &f, const std::set<size_t> &kept)
{
    if (kept.size() == f.dirty.size())
        return f.latest;
    std::string bytes = f.durable;
    for (size_t p : kept) {
        const size_t start = p * kPage;
        if (start >= f.latest.size())
            continue;
        const size_t end = std::min(f.latest.size(), start + kPage);
        if (bytes.size() < end)
            bytes.resize(end, '\0');
        bytes.replace(start, end - start, f.latest, start, end - start);
    }
    return bytes;
}

using PageSet = std::vector<std::pair<int, size_t>>; // (file, page) written since a flush

// The subsets of the pages that are tried: all when they are at most 8, else `sample` of
// them: none, all, each time one page alone and all but one, and the rest at random.
std::vector<std::vector<bool>> subsets(size_t n, int sample, std::mt19937 &random)
{
    std::vector<std::vector<bool>> chosen;
    if (n <= 8) {
        for (size_t mask = 0; mask < (size_t(1) << n); ++mask) {
            std::vector<bool> s(n);
            for (size_t k = 0; k < n; ++k)
                s[k] = (mask >> k) & 1;
            chosen.push_back(s);
        }
        return chosen;
    }
    chosen.emplace_back(n, false);
    chosen.emplace_back(n, true);
    while (int(chosen.size()) + 1 < sample * 2 / 3) {
        std::vector<bool> in(n, false);
        std::vector<bool> out(n, true);
        in[random() % n] = true;
        out[random() % n] = false;
        chosen.push_back(in);
        chosen.push_back(out);
    }
    while (int(chosen.size()) < sample) {
        std::vector<bool> s(n);
        for (size_t j = 0; j < n; ++j)
            s[j] = random() % 2;
        chosen.push_back(s);
    }
    return chosen;
}

struct Tally
{
    int points = 0, states = 0, before = 0, after = 0, damaged = 0, lost = 0;
};

// The checksum a journal's seal holds (formats/Journal.cpp): its 24-byte head, then each
// entry's 4-byte slot number and slot bytes, chained.
uint64_t journalChecksum(const std::string &journal, size_t entriesEnd)
{
    constexpr size_t kHead = 24;
    uint32_t slotLength = 0;
    std::memcpy(&slotLength, journal.data() + 16, 4);
    uint64_t sum = hashBytes(journal.data(), kHead);
    for (size_t at = kHead; slotLength > 0 && at + 4 + slotLength <= entriesEnd;
         at += 4 + slotLength) {
        sum = hashBytes(journal.data() + at, 4, sum);
        sum = hashBytes(journal.data() + at + 4, slotLength, sum);
    }
    return sum;
}

// A journal names its library by inode (bytes 8..15 of its head; its 20-byte tail ends
// with the checksum). A replayed state's files have new inodes: a journal naming one of
// them by its inode in the logged run is given its inode in the state, and its seal kept
// as valid, or as invalid, as it was.
void retargetJournal(std::string &journal, const std::map<uint64_t, int> &fileOfInode,
                     const std::map<int, uint64_t> &stateInode)
{
    constexpr size_t kHead = 24, kTail = 20;
    if (journal.size() < kHead + kTail)
        return;
    uint64_t inode = 0, stored = 0;
    std::memcpy(&inode, journal.data() + 8, 8);
    const auto file = fileOfInode.find(inode);
    if (file == fileOfInode.end() || !stateInode.count(file->second))
        return;
    const size_t entriesEnd = journal.size() - kTail;
    std::memcpy(&stored, journal.data() + journal.size() - 8, 8);
    const bool sealed = stored == journalChecksum(journal, entriesEnd);
    const uint64_t now = stateInode.at(file->second);
    std::memcpy(journal.data() + 8, &now, 8);
    if (!sealed)
        return;
    const uint64_t resealed = journalChecksum(journal, entriesEnd);
    std::memcpy(journal.data() + journal.size() - 8, &resealed, 8);
}

void check(const Disk &disk, const std::map<std::string, int> &names, const PageSet &pages,
           const std::vector<bool> &kept, const std::string &stateFolder, const Notes &before,
           const Notes &after, const Notes &others, Tally &t)
{
    fs::remove_all(stateFolder);
    fs::create_directories(stateFolder);
    auto bytesOf = [&](int file) {
        std::set<size_t> keptPages;
        for (size_t k = 0; k < pages.size(); ++k)
            if (pages[k].first == file && kept[k])
                keptPages.insert(pages[k].second);
        return survived(disk.files[size_t(file)], keptPages);
    };
    // The journals last, once the files they name have their inodes.
    std::map<int, uint64_t> stateInode;
    for (const bool journals : { false, true })
        for (const auto &[name, file] : names) {
            if (name.ends_with("-journal") != journals)
                continue;
            std::string bytes = bytesOf(file);
            if (journals)
                retargetJournal(bytes, disk.fileOfInode, stateInode);
            const std::string path = stateFolder + "/" + name;
            std::ofstream(path, std::ios::binary) << bytes;
            struct stat st
            {
            };
            if (::stat(path.c_str(), &st) == 0)
                stateInode[file] = uint64_t(st.st_ino);
        }
    ++t.states;
    Notes found;
    try {
        found = readNotes(stateFolder + "/" + kName);
    } catch (const StoreError &error) {
        std::fprintf(stderr, "cannot open a state: %s\n", error.what());
    }
    if (found == after)
        ++t.after;
    else if (found == before)
        ++t.before;
    else {
        ++t.damaged;
        t.lost += lostNotes(others, found);
    }
}

Tally replay(const std::vector<Event> &events, const std::string &base,
             const std::string &workFolder, const std::string &stateFolder, const Notes &before,
             const Notes &after, const Notes &others, int sample)
{
    Disk disk;
    for (const auto &entry : fs::directory_iterator(base)) {
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        disk.files.push_back({ bytes, bytes, {} });
        disk.durableNames[entry.path().filename().string()] = int(disk.files.size()) - 1;
    }
    disk.latestNames = disk.durableNames;
    std::mt19937 random(7);
    Tally t;
    for (size_t point = 0; point <= events.size(); ++point) {
        if (point > 0)
            apply(disk, events[point - 1], workFolder);
        ++t.points;
        PageSet pages;
        for (size_t f = 0; f < disk.files.size(); ++f)
            for (size_t p : disk.files[f].dirty)
                pages.emplace_back(int(f), p);
        const auto choices = subsets(pages.size(), sample, random);
        for (size_t prefix = 0; prefix <= disk.pending.size(); ++prefix) {
            auto names = disk.durableNames;
            for (size_t k = 0; k < prefix; ++k)
                applyName(names, disk.pending[k]);
            for (const auto &kept : choices)
                check(disk, names, pages, kept, stateFolder, before, after, others, t);
        }
    }
    return t;
}

struct Scenario
{
    const char *what;
    char op; // 'a' add, 's' save, 'd' delete
    int record;
    int notes;
};

int runChild(char op, int record, const std::string &path)
{
    Library library = bench::openLibrary(path);
    if (op == 'a') {
        const AddedNote added = library.addNote("");
        const bool saved = !added.failure
            && !library.saveNote({ added.record, "Added", "added body", true }).failure;
        return saved ? 0 : 1;
    }
    const int row = library.rowOf(record);
    if (row == 0)
        return 1;
    const std::string title = library.table()[size_t(row - 1)].title.str();
    library.bodyToShow(row);
    if (op == 's')
        return library.saveNote({ record, title, "saved body", false }).failure ? 1 : 0;
    return library.deleteNote(record).failure ? 1 : 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 5 && std::string(argv[1]) == "--child")
        return runChild(argv[2][0], std::stoi(argv[3]), argv[4]);
    if (argc < 3) {
        std::fprintf(stderr, "usage: powercut-replay FOLDER SHIM [SAMPLE]\n");
        return 2;
    }
    const std::string folder = fs::absolute(argv[1]).lexically_normal().string();
    const std::string shim = fs::absolute(argv[2]).string();
    const int sample = argc > 3 ? std::stoi(argv[3]) : 40;
    const std::string base = folder + "/base", work = folder + "/work";
    const std::string state = folder + "/state", log = folder + "/writes.log";

    const Scenario scenarios[] = {
        { "add a note (40 notes)", 'a', 0, 40 },
        { "save a note (40 notes)", 's', 20, 40 },
        { "delete, journalled move of 10 records (40)", 'd', 32, 40 },
        { "delete, file written anew (300 notes)", 'd', 2, 300 },
    };
    std::printf("%-46s %6s %7s %7s %7s %7s %5s\n", "write", "points", "states", "before", "after",
                "damaged", "lost");
    for (const Scenario &sc : scenarios) {
        std::mt19937 random(3);
        Notes notes;
        for (int k = 0; k < sc.notes; ++k)
            notes.emplace_back("Note " + std::to_string(k),
                               someText(random, random() % BODY_WIDTH));
        fs::remove_all(base);
        fs::create_directories(base);
        writeNotes(base + "/" + kName, notes);
        fs::remove_all(work);
        fs::copy(base, work);
        fs::remove(log);
        const pid_t child = ::fork();
        if (child == 0) {
            ::setenv("LD_PRELOAD", shim.c_str(), 1);
            ::setenv("KESTRANE_WRITE_LOG", log.c_str(), 1);
            ::setenv("KESTRANE_WATCH", work.c_str(), 1);
            const std::string op(1, sc.op), record = std::to_string(sc.record);
            const std::string lib = work + "/" + kName;
            ::execl("/proc/self/exe", argv[0], "--child", op.c_str(), record.c_str(), lib.c_str(),
                    static_cast<char *>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        Notes after = notes;
        Notes others = notes;
        if (sc.op == 'a')
            after.emplace_back("Added", "added body");
        else if (sc.op == 's')
            after[size_t(sc.record - 2)].second = "saved body";
        else
            after.erase(after.begin() + (sc.record - 2));
        if (sc.op != 'a')
            others.erase(others.begin() + (sc.record - 2));
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0
            || readNotes(work + "/" + kName) != after) {
            std::fprintf(stderr, "%s: the write itself failed\n", sc.what);
            return 1;
        }
        const auto events = readLog(log);
        const Tally t = replay(events, base, work, state, notes, after, others, sample);
        std::printf("%-46s %6d %7d %7d %7d %7d %5d\n", sc.what, t.points, t.states, t.before,
                    t.after, t.damaged, t.lost);
        std::fflush(stdout);
    }
    fs::remove_all(state);
    return 0;
}
