// category-kill-loop FOLDER RUNS KESTRANE_CLI [SEED]: renames and deletes categories of an
// 800-note library with `kestrane-cli category rename|delete`, and assigns hundreds of its
// notes at once through the open library's model in a child process (as the category
// manager's Save does), kills the child with SIGKILL at a random moment, then runs the next
// write (`kestrane-cli edit`, or a save from a model that had the library open all along)
// and checks the library against a model: every note's category must be listed (or
// empty), the list and the notes as before the change or as after it, no note lost, no
// hidden file left. Run by hand; not a test.
#include "BenchLibrary.h"
#include "StoreModel.h"
#include "categories/CategoryEdits.h"
#include "categories/CategoryList.h"
#include "formats/CategoryFile.h"
#include "store/NewLibrary.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace kestrane;
using namespace kestrane::stress;
namespace fs = std::filesystem;

namespace {

constexpr int kNotes = 800;
constexpr int kFewestCategories = 4;

struct Note
{
    std::string title;
    std::string body;
    std::string category;
    bool operator==(const Note &) const = default;
};

// What a library shows: its category list ("All Records" first) and its notes in record
// order.
struct State
{
    std::vector<std::string> list;
    std::vector<Note> notes;
    bool operator==(const State &) const = default;
};

enum Op { Rename, Delete, Assign };
const char *const kOpNames[] = { "rename", "delete", "assign" };

struct Step
{
    Op op = Rename;
    std::string name; // the category renamed or deleted
    std::string newName;
    std::vector<Assignment> assignments;
};

void writeState(const LibraryPaths &paths, const State &state)
{
    LibraryFile file(paths.file, LibraryFile::Mode::OpenOrCreate);
    file.updateHeaderCount(static_cast<int16_t>(state.notes.size() + 1));
    for (size_t k = 0; k < state.notes.size(); ++k) {
        NoteRecord record;
        record.number = static_cast<int16_t>(k + 2);
        storeText(record.title, state.notes[k].title, FieldKind::Shifted);
        storeText(record.body, state.notes[k].body, FieldKind::Shifted);
        storeText(record.category, state.notes[k].category, FieldKind::Shifted);
        storeText(record.folderName, "", FieldKind::Plain);
        file.writeRecord(int(k) + 2, record);
    }
    file.close();
    startLibraryFolder(paths);
    for (size_t k = 1; k < state.list.size(); ++k)
        addCategory(paths.categoryFile, state.list[k]);
}

// The library as a command that only reads sees it. Throws StoreError.
State readState(const LibraryPaths &paths)
{
    State state;
    state.list = readCategoryNames(paths.categoryFile);
    LibraryFile file(paths.file, LibraryFile::Mode::ReadOnly);
    const int count = file.readRecord(1).number;
    for (int n = 2; n <= count; ++n) {
        const NoteRecord record = file.readRecord(n);
        state.notes.push_back({ loadText(record.title, FieldKind::Shifted),
                                loadText(record.body, FieldKind::Shifted),
                                loadText(record.category, FieldKind::Shifted) });
    }
    file.close();
    return state;
}

State applied(State state, const Step &step)
{
    if (step.op == Assign) {
        for (const Assignment &entry : step.assignments)
            state.notes[size_t(entry.recordNumber - 2)].category = entry.category;
        return state;
    }
    const auto found = std::find(state.list.begin() + 1, state.list.end(), step.name);
    state.list.erase(found);
    const std::string to = step.op == Rename ? step.newName : "";
    if (step.op == Rename)
        state.list.push_back(to);
    for (Note &note : state.notes)
        if (note.category == step.name)
            note.category = to;
    return state;
}

bool listAndNotesAgree(const State &state)
{
    return std::all_of(state.notes.begin(), state.notes.end(), [&](const Note &note) {
        return note.category.empty()
            || std::find(state.list.begin(), state.list.end(), note.category) != state.list.end();
    });
}

int lostNotes(const State &expected, const State &found)
{
    int lost = 0;
    for (const Note &note : expected.notes)
        if (std::none_of(found.notes.begin(), found.notes.end(), [&](const Note &other) {
                return other.title == note.title && other.body == note.body;
            }))
            ++lost;
    return lost;
}

// Runs kestrane-cli with the arguments in a child, its output dropped.
pid_t startCli(const std::string &cli, const std::vector<std::string> &args)
{
    const pid_t child = ::fork();
    if (child != 0)
        return child;
    const int null = ::open("/dev/null", O_WRONLY);
    ::dup2(null, 1);
    ::dup2(null, 2);
    std::vector<char *> argv { const_cast<char *>(cli.c_str()) };
    for (const std::string &arg : args)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(cli.c_str(), argv.data());
    ::_exit(127);
}

bool runCli(const std::string &cli, const std::vector<std::string> &args)
{
    int status = 0;
    ::waitpid(startCli(cli, args), &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Kills the child once delayMs have passed since start, unless it ended before; returns
// its status and how long it ran.
std::pair<int, double> killAfter(pid_t child, std::chrono::steady_clock::time_point start,
                                 double delayMs)
{
    using namespace std::chrono;
    const auto deadline = start + microseconds(long(delayMs * 1000));
    int status = 0;
    while (::waitpid(child, &status, WNOHANG) == 0) {
        if (steady_clock::now() >= deadline) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(microseconds(100));
    }
    return { status, duration<double, std::milli>(steady_clock::now() - start).count() };
}

std::vector<std::string> commandOf(const Step &step, const std::string &path)
{
    if (step.op == Rename)
        return { "category", "rename", path, step.name, step.newName };
    return { "category", "delete", path, step.name };
}

// In the child: the library opened and loaded as the category manager has it, then Save.
[[noreturn]] void runAssign(const std::string &path, const Step &step)
{
    Library library = bench::openLibrary(path);
    const NotesChanged done = assignCategories(library, {}, step.assignments);
    ::_exit(done.failure || done.notice ? 3 : 0);
}

Step chooseStep(std::mt19937 &random, const State &state, int run)
{
    Step step;
    step.op = Op(random() % 3);
    const std::vector<std::string> listed(state.list.begin() + 1, state.list.end());
    if (step.op == Assign) {
        // Three notes in four, each to a listed category: a write of most of the library.
        for (int n = 2; n <= kNotes + 1; ++n)
            if (random() % 4 != 0)
                step.assignments.push_back(
                    { static_cast<int16_t>(n), listed[random() % listed.size()] });
        return step;
    }
    step.name = listed[random() % listed.size()];
    step.newName = "Desk Work " + std::to_string(run);
    return step;
}

// The next write after a kill: a window that had the library open all along saves a note
// the step does not touch, or kestrane-cli saves one. Both finish what the kill left.
struct NextWrite
{
    bool fromWindow = false;
    int record = 0;
    std::string body;
};

int untouchedNote(std::mt19937 &random, const State &state, const Step &step)
{
    for (;;) {
        const int k = int(random() % state.notes.size());
        const bool assigned
            = std::any_of(step.assignments.begin(), step.assignments.end(),
                          [&](const Assignment &a) { return a.recordNumber == k + 2; });
        if (!assigned && (step.op == Assign || state.notes[size_t(k)].category != step.name))
            return k + 2;
    }
}

bool writeNext(const std::string &cli, const std::string &path, Library &window,
               const NextWrite &next)
{
    if (!next.fromWindow)
        return runCli(cli, { "edit", path, std::to_string(next.record), "--body", next.body });
    const int row = window.rowOf(next.record);
    const std::string title = window.table()[size_t(row - 1)].title.str();
    return !window.saveNote({ next.record, title, next.body, false }).failure;
}

int hiddenFiles(const LibraryPaths &paths)
{
    int found = 0;
    for (const std::string &folder :
         { paths.dir.empty() ? std::string(".") : paths.dir, paths.folder })
        for (const auto &entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().starts_with("."))
                ++found;
    return found;
}

struct Tally
{
    int runs = 0, killed = 0, before = 0, after = 0, finished = 0, disagreeing = 0, damaged = 0,
        lost = 0, leftovers = 0;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: category-kill-loop FOLDER RUNS KESTRANE_CLI [SEED]\n");
        return 2;
    }
    const std::string folder = fs::absolute(argv[1]).string();
    const int runs = std::stoi(argv[2]);
    const std::string cli = fs::absolute(argv[3]).string();
    std::mt19937 random(argc > 4 ? unsigned(std::stoul(argv[4])) : 1u);
    fs::remove_all(folder);
    fs::create_directories(folder);
    const LibraryPaths paths = LibraryPaths::named(folder + "/", "Kill");

    State model;
    model.list = { "All Records", "Desk Work", "Home", "Garden", "Letters", "Travel" };
    for (int k = 0; k < kNotes; ++k)
        model.notes.push_back({ "Note " + std::to_string(k), someText(random, 1 + random() % 2000),
                                model.list[size_t(k) % model.list.size()] == "All Records"
                                    ? ""
                                    : model.list[size_t(k) % model.list.size()] });
    writeState(paths, model);

    // How long each step takes from the child's start, learnt as we go; the kill falls
    // anywhere from the start to a little past the usual end.
    double expectedMs[3] = { 100, 100, 200 };
    Tally tally[3];
    for (int run = 0; run < runs; ++run) {
        while (int(model.list.size()) - 1 < kFewestCategories) {
            const std::string name
                = "Shelf " + std::to_string(run) + "-" + std::to_string(model.list.size());
            if (!runCli(cli, { "category", "add", paths.file, name }))
                return 1;
            model.list.push_back(name);
        }
        const Step step = chooseStep(random, model, run);
        const NextWrite next { run % 2 == 0, untouchedNote(random, model, step),
                               "Saved after run " + std::to_string(run) };
        Library window = bench::openLibrary(paths.file);
        window.bodyToShow(window.rowOf(next.record));

        const auto start = std::chrono::steady_clock::now();
        pid_t child = 0;
        if (step.op == Assign) {
            child = ::fork();
            if (child == 0)
                runAssign(paths.file, step);
        } else {
            child = startCli(cli, commandOf(step, paths.file));
        }
        const double delayMs
            = std::uniform_real_distribution<double>(0, 1.3 * expectedMs[step.op])(random);
        const auto [status, tookMs] = killAfter(child, start, delayMs);
        const bool killed = WIFSIGNALED(status);
        const bool finished = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (finished)
            expectedMs[step.op] = 0.7 * expectedMs[step.op] + 0.3 * tookMs;

        Tally &t = tally[step.op];
        ++t.runs;
        t.killed += killed ? 1 : 0;
        if (!writeNext(cli, paths.file, window, next))
            std::fprintf(stderr, "run %d: the next write failed\n", run);
        State before = model;
        before.notes[size_t(next.record - 2)].body = next.body;
        const State after = applied(before, step);
        State found;
        try {
            found = readState(paths);
        } catch (const StoreError &error) {
            std::fprintf(stderr, "run %d: cannot read: %s\n", run, error.what());
        }
        t.leftovers += hiddenFiles(paths);
        t.disagreeing += listAndNotesAgree(found) ? 0 : 1;
        if (found == after) {
            ++(finished ? t.finished : t.after);
            model = after;
        } else if (found == before && !finished) {
            ++t.before;
            model = before;
        } else {
            ++t.damaged;
            t.lost += lostNotes(before, found);
            std::fprintf(stderr, "run %d: %s left a library that is neither before nor after\n",
                         run, kOpNames[step.op]);
            model = found;
        }
    }
    std::printf("step    runs  killed  as before  as after  finished  disagreeing  damaged  lost  "
                "files left\n");
    for (int op = 0; op < 3; ++op) {
        const Tally &t = tally[op];
        std::printf("%-6s %5d %7d %10d %9d %9d %12d %8d %5d %11d\n", kOpNames[op], t.runs, t.killed,
                    t.before, t.after, t.finished, t.disagreeing, t.damaged, t.lost, t.leftovers);
    }
    std::printf("usual step time from the start (ms): rename %.1f, delete %.1f, assign %.1f\n",
                expectedMs[Rename], expectedMs[Delete], expectedMs[Assign]);
    return 0;
}
