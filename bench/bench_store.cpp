// In-process timings of the store's hot paths on the large library named by
// KESTRANE_BENCH_LIBRARY (made by make-large-library), through the open library's model as
// the program calls it.
#include "BenchLibrary.h"
#include "FlushCount.h"
#include "formats/LibraryFile.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace kestrane;

namespace {

void BM_OpenLargeLibrary(benchmark::State &state)
{
    for (auto _ : state) {
        const Library library = bench::openLibrary(bench::benchLibrary());
        benchmark::DoNotOptimize(library.table().size());
    }
}
BENCHMARK(BM_OpenLargeLibrary)->Unit(benchmark::kMillisecond);

// A copy of the large library beside it, on disk as a library being edited is.
std::filesystem::path diskCopy(const char *name)
{
    const auto copy = std::filesystem::path(bench::benchLibrary()).parent_path() / name;
    std::filesystem::copy_file(bench::benchLibrary(), copy,
                               std::filesystem::copy_options::overwrite_existing);
    ::sync();
    return copy;
}

// Deleting the first note of the file, as the program does it: every later record moves
// down one place, the file is written anew and flushed to disk, and the row leaves the table.
void BM_DeleteFirstNote(benchmark::State &state)
{
    std::filesystem::path work;
    Library library;
    for (auto _ : state) {
        state.PauseTiming();
        library = Library();
        work = diskCopy("Deleting.dvk");
        library = bench::openLibrary(work.string());
        state.ResumeTiming();
        const DeletedNote deleted = library.deleteNote(2);
        if (deleted.failure || deleted.change.kind != RowChange::Kind::Removed) {
            state.SkipWithError("the delete failed");
            break;
        }
    }
    library = Library();
    std::filesystem::remove(work);
}
BENCHMARK(BM_DeleteFirstNote)->Unit(benchmark::kMillisecond)->Iterations(5);

// Choosing a note in the list until its body is ready for the note window: the body is
// read from the file then. The notes chosen go round the list, a long way apart.
void BM_ShowChosenNote(benchmark::State &state)
{
    Library library = bench::openLibrary(bench::benchLibrary());
    const int notes = int(library.table().size());
    int entry = 0;
    for (auto _ : state) {
        entry = (entry + 7919) % notes;
        benchmark::DoNotOptimize(library.bodyToShow(entry + 1).size());
    }
}
BENCHMARK(BM_ShowChosenNote)->Unit(benchmark::kMicrosecond);

// Times each save with its flushes (fsync, fdatasync) left out; the counters give the
// flushes per save and the time a save takes with them.
template <class Save> void timeSaves(benchmark::State &state, Save save)
{
    int64_t flushes = 0;
    double withFlushes = 0;
    for (auto _ : state) {
        const bench::Flushes before = bench::flushesSoFar();
        const auto start = std::chrono::steady_clock::now();
        const bool saved = save();
        const double seconds
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const bench::Flushes after = bench::flushesSoFar();
        if (!saved) {
            state.SkipWithError("the save failed");
            break;
        }
        flushes += after.count - before.count;
        withFlushes += seconds;
        state.SetIterationTime(seconds - double(after.nanoseconds - before.nanoseconds) / 1e9);
    }
    state.counters["flushes"]
        = benchmark::Counter(double(flushes), benchmark::Counter::kAvgIterations);
    state.counters["ms_with_flushes"]
        = benchmark::Counter(withFlushes * 1e3, benchmark::Counter::kAvgIterations);
}

// Saving a changed body into the first note of the list, as the save button does: the lock,
// the check against the load, the journal and the record, with every flush.
void BM_SaveNote(benchmark::State &state)
{
    const auto work = diskCopy("Saving.dvk");
    {
        Library library = bench::openLibrary(work.string());
        const int record = library.table().front().recordNumber;
        const std::string title = library.table().front().title.str();
        library.bodyToShow(1);
        int k = 0;
        timeSaves(state, [&] {
            const char *body = ++k % 2 ? "The first text of the note." : "The second text.";
            const SavedNote saved = library.saveNote({ record, title, body, false });
            return !saved.failure && saved.row.kind == RowChange::Kind::None;
        });
    }
    std::filesystem::remove(work);
}
BENCHMARK(BM_SaveNote)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(50);

// Saving a note whose title changed: its row moves from one end of the list to the other
// and back, each time past every other note's.
void BM_SaveRetitledNote(benchmark::State &state)
{
    const auto work = diskCopy("Retitling.dvk");
    {
        Library library = bench::openLibrary(work.string());
        const int notes = int(library.table().size());
        const int middle = notes / 2 + 1;
        const int record = library.table()[size_t(middle - 1)].recordNumber;
        const std::string body = library.bodyToShow(middle);
        int k = 0;
        int relisted = 0;
        timeSaves(state, [&] {
            const char *title = ++k % 2 ? "~~ A note retitled to stand last"
                                        : "!! A note retitled to stand first";
            const SavedNote saved = library.saveNote({ record, title, body, true });
            // Reordered: other rows of equal titles changed places too, and the list is
            // filled afresh.
            relisted += saved.row.kind == RowChange::Kind::Reordered;
            return !saved.failure && saved.row.kind != RowChange::Kind::None
                && std::abs(saved.row.to - saved.row.from) >= notes / 3;
        });
        state.counters["relisted"]
            = benchmark::Counter(double(relisted), benchmark::Counter::kAvgIterations);
    }
    std::filesystem::remove(work);
}
BENCHMARK(BM_SaveRetitledNote)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(50);

void BM_DecodeBody(benchmark::State &state)
{
    NoteRecord record;
    storeText(record.body, std::string(BODY_WIDTH, 'x'), FieldKind::Shifted);
    for (auto _ : state)
        benchmark::DoNotOptimize(loadText(record.body, FieldKind::Shifted));
    state.SetBytesProcessed(int64_t(state.iterations()) * BODY_WIDTH);
}
BENCHMARK(BM_DecodeBody);

} // namespace
