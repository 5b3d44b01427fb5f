// The full-text search over the large library named by KESTRANE_BENCH_LIBRARY (made by
// make-large-library), for a key that occurs nowhere: every note's searched text is
// built and scanned to its end.
#include "BenchSession.h"
#include "search/Search.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

using namespace kestrane;

namespace {

void BM_SearchKeyFoundNowhere(benchmark::State &state)
{
    const char *key = std::getenv("KESTRANE_BENCH_KEY");
    bench::BenchSession run;
    run.open(bench::benchLibrary());
    HeadlessSession &session = run.session;
    session.state.searchKey = key ? key : "quokka";
    // The bytes of the file the search reads: every note's record.
    const int64_t bytes = int64_t(session.state.recordTable.size()) * RECORD_LENGTH;
    for (auto _ : state) {
        searchNotes(session.ctx);
        benchmark::DoNotOptimize(session.state.matchTable.size());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_SearchKeyFoundNowhere)->Unit(benchmark::kMillisecond);

} // namespace
