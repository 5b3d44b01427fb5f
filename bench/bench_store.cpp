// In-process timings of the store's hot paths on the large library named by
// KESTRANE_BENCH_LIBRARY (made by make-large-library).
#include "BenchSession.h"
#include "formats/LibraryFile.h"
#include "shell/Navigator.h"
#include "shell/Notes.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace kestrane;

namespace {

void BM_OpenLargeLibrary(benchmark::State &state)
{
    for (auto _ : state) {
        bench::BenchSession run;
        run.open(bench::benchLibrary());
        benchmark::DoNotOptimize(run.session.state.recordTable.size());
    }
}
BENCHMARK(BM_OpenLargeLibrary)->Unit(benchmark::kMillisecond);

// Deleting the first note of the open library, as the program does it: every later record
// moves down one place, the file is flushed to disk, and the table is read again.
void BM_DeleteFirstNote(benchmark::State &state)
{
    const auto work = std::filesystem::path(bench::benchLibrary()).parent_path() / "Deleting.dvk";
    bench::BenchSession run;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(bench::benchLibrary(), work,
                                   std::filesystem::copy_options::overwrite_existing);
        ::sync(); // the library starts out on disk, as a library being edited is
        run.open(work.string());
        run.session.state.currentRecordNumber = 2;
        state.ResumeTiming();
        deleteNote(run.session.ctx);
    }
    std::filesystem::remove(work);
}
BENCHMARK(BM_DeleteFirstNote)->Unit(benchmark::kMillisecond)->Iterations(5);

// Choosing a note in the list until its body is in the note window: the body is read from
// the file then. The notes chosen go round the list, a long way apart.
void BM_ShowChosenNote(benchmark::State &state)
{
    bench::BenchSession run;
    run.open(bench::benchLibrary());
    const int notes = int(run.session.state.recordTable.size());
    int entry = 0;
    for (auto _ : state) {
        entry = (entry + 7919) % notes;
        chooseNote(run.session.ctx, entry);
        benchmark::DoNotOptimize(run.session.ctx.editor.body().size());
    }
}
BENCHMARK(BM_ShowChosenNote)->Unit(benchmark::kMicrosecond);

// Saving a changed body into the first note of the open library, as the save button does:
// the lock, the check against the load, the journal and the record, with every flush
// (journal, its folder, the library). On tmpfs the flushes cost nothing, which leaves the
// save's own work.
void BM_SaveNote(benchmark::State &state)
{
    const auto work = std::filesystem::path(bench::benchLibrary()).parent_path() / "Saving.dvk";
    std::filesystem::copy_file(bench::benchLibrary(), work,
                               std::filesystem::copy_options::overwrite_existing);
    ::sync();
    bench::BenchSession run;
    run.open(work.string());
    int k = 0;
    for (auto _ : state) {
        run.session.editor.setBody(++k % 2 ? "The first text of the note." : "The second text.");
        if (!saveCurrentNote(run.session.ctx))
            state.SkipWithError("the save failed");
    }
    std::filesystem::remove(work);
}
BENCHMARK(BM_SaveNote)->Unit(benchmark::kMillisecond)->Iterations(50);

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
