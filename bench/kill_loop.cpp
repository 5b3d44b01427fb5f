// kill-loop FOLDER RUNS [SEED]: adds, saves, deletes and restores notes of a 2000-note
// library in a child process through the open library's model, as the program calls it,
// kills the child with SIGKILL at a random moment, then opens the library as the program
// would and checks it against a model: it must hold the notes as they were before the
// operation or as they are after it, every other note intact, and a deleted note must be
// kept among the deleted notes. Run by hand; not a test.
#include "BenchLibrary.h"
#include "StoreModel.h"
#include "exchange/RestoreNote.h"
#include "formats/KeptNotesFile.h"
#include "store/KeptNotes.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>

using namespace kestrane;
using namespace kestrane::stress;
namespace fs = std::filesystem;

namespace {

enum Op { Add, Save, Delete, Restore };
constexpr int kOps = 4;
const char *const kOpNames[] = { "add", "save", "delete", "restore" };

struct Step
{
    Op op;
    int target; // index of the note saved or deleted
    std::string title;
    std::string body;
};

// The notes kept after their deletion, newest first.
Notes keptNotes(const std::string &path)
{
    Notes kept;
    const KeptNotesFile file(LibraryPaths::ofFile(path).keptNotesFile, KeptNotesFile::Access::Read);
    for (const KeptNote &note : file.notes()) {
        NoteRecord record;
        parseRecord(note.record.data(), record);
        kept.emplace_back(loadText(record.title, FieldKind::Shifted),
                          loadText(record.body, FieldKind::Shifted));
    }
    return kept;
}

Notes applied(Notes notes, const Step &step)
{
    if (step.op == Add || step.op == Restore)
        notes.emplace_back(step.title, step.body);
    else if (step.op == Save)
        notes[size_t(step.target)].second = step.body;
    else
        notes.erase(notes.begin() + step.target);
    return notes;
}

// The notes the step must leave alone.
Notes others(Notes notes, const Step &step)
{
    if (step.op == Save || step.op == Delete)
        notes.erase(notes.begin() + step.target);
    return notes;
}

// In the child: open the library, show the note the step changes, say so, run the step,
// report how long it took.
[[noreturn]] void runStep(const std::string &path, const Step &step, int pipeOut)
{
    Library library = bench::openLibrary(path);
    const int record = step.target + 2;
    std::string title;
    if (step.op == Save || step.op == Delete) {
        const int row = library.rowOf(record);
        title = library.table()[size_t(row - 1)].title.str();
        library.bodyToShow(row);
    }
    (void)!::write(pipeOut, "L", 1);
    const auto start = std::chrono::steady_clock::now();
    bool done = false;
    if (step.op == Add) {
        const AddedNote added = library.addNote("");
        done = !added.failure
            && !library.saveNote({ added.record, step.title, step.body, true }).failure;
    } else if (step.op == Save) {
        done = !library.saveNote({ record, title, step.body, false }).failure;
    } else if (step.op == Delete) {
        done = !library.deleteNote(record).failure;
    } else {
        const KeptNotesListing kept = listKeptNotes(library.paths());
        done = !kept.notes.empty() && !restoreKeptNote(library, kept.notes.front().id).failure;
    }
    const double ms
        = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
              .count();
    (void)!::write(pipeOut, &ms, sizeof ms);
    ::_exit(done ? 0 : 3);
}

struct Tally
{
    int runs = 0, killedBefore = 0, killedAfter = 0, finished = 0, damaged = 0, lost = 0,
        leftovers = 0;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: kill-loop FOLDER RUNS [SEED]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int runs = std::stoi(argv[2]);
    std::mt19937 random(argc > 3 ? unsigned(std::stoul(argv[3])) : 1u);
    fs::create_directories(folder);
    const std::string path = folder + "/Kill.dvk";
    fs::remove(path);

    Notes model;
    for (int k = 0; k < 2000; ++k)
        model.emplace_back("Note " + std::to_string(k), someText(random, random() % BODY_WIDTH));
    writeNotes(path, model);

    // How long each kind of step takes once the library is loaded, learnt as we go; the
    // kill falls anywhere from the start of the step to a little past its usual end.
    double expectedMs[kOps] = { 20, 20, 300, 40 };
    Tally tally[kOps];
    for (int run = 0; run < runs; ++run) {
        Step step;
        const Notes keptBefore = keptNotes(path);
        step.op = Op(random() % kOps);
        if (step.op == Restore && keptBefore.empty())
            step.op = Delete;
        step.target = model.empty() ? 0 : int(random() % model.size());
        if (model.empty() || (step.op != Add && model.size() < 2))
            step.op = Add;
        if (step.op == Add && model.size() >= size_t(MAX_RECORD_NUMBER - 1))
            step.op = Delete;
        step.title = "Run " + std::to_string(run);
        step.body = someText(random, 1 + random() % (BODY_WIDTH - 1));
        if (step.op == Restore)
            std::tie(step.title, step.body) = keptBefore.front();
        const Notes after = applied(model, step);

        int fds[2];
        if (::pipe(fds) != 0)
            return 1;
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(fds[0]);
            runStep(path, step, fds[1]);
        }
        ::close(fds[1]);
        char loaded = 0;
        const bool started = ::read(fds[0], &loaded, 1) == 1;
        const double delayMs
            = std::uniform_real_distribution<double>(0, 1.3 * expectedMs[step.op])(random);
        if (started)
            std::this_thread::sleep_for(std::chrono::microseconds(long(delayMs * 1000)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        double tookMs = 0;
        const bool finished = ::read(fds[0], &tookMs, sizeof tookMs) == sizeof tookMs
            && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        ::close(fds[0]);
        if (finished)
            expectedMs[step.op] = 0.7 * expectedMs[step.op] + 0.3 * tookMs;

        Tally &t = tally[step.op];
        ++t.runs;
        Notes found;
        try {
            found = readNotes(path);
        } catch (const StoreError &error) {
            std::fprintf(stderr, "run %d: cannot open: %s\n", run, error.what());
        }
        for (const auto &entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().rfind(".Kill.dvk", 0) == 0)
                ++t.leftovers;
        if (found == after) {
            ++(finished ? t.finished : t.killedAfter);
            // A note deleted is kept: gone from the library, it must be among the kept.
            if (step.op == Delete) {
                const Notes kept = keptNotes(path);
                if (std::find(kept.begin(), kept.end(), model[size_t(step.target)]) == kept.end()) {
                    ++t.lost;
                    std::fprintf(stderr, "run %d: the deleted note %d is not kept\n", run,
                                 step.target + 2);
                }
            }
            model = after;
        } else if (found == model && !finished) {
            ++t.killedBefore;
        } else {
            ++t.damaged;
            t.lost += lostNotes(others(model, step), found);
            std::fprintf(stderr, "run %d: %s of note %d left a library that is neither\n", run,
                         kOpNames[step.op], step.target + 2);
            model = found;
        }
    }
    std::printf("step     runs  killed,before  killed,after  finished  damaged  lost  leftovers\n");
    for (int op = 0; op < kOps; ++op) {
        const Tally &t = tally[op];
        std::printf("%-7s %5d %14d %13d %9d %8d %5d %10d\n", kOpNames[op], t.runs, t.killedBefore,
                    t.killedAfter, t.finished, t.damaged, t.lost, t.leftovers);
    }
    std::printf(
        "usual step time once loaded (ms): add %.1f, save %.1f, delete %.1f, restore %.1f\n",
        expectedMs[Add], expectedMs[Save], expectedMs[Delete], expectedMs[Restore]);
    return 0;
}
