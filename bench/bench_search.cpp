// The full-text search over the large library named by KESTRANE_BENCH_LIBRARY (made by
// make-large-library), for a key that occurs nowhere: every note's searched text is
// scanned to its end.
#include "BenchLibrary.h"
#include "formats/LibraryFile.h"
#include "search/Search.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

using namespace kestrane;

namespace {

void BM_SearchKeyFoundNowhere(benchmark::State &state)
{
    const char *key = std::getenv("KESTRANE_BENCH_KEY");
    const Library library = bench::openLibrary(bench::benchLibrary());
    // The bytes of the file the search reads: every note's record.
    const int64_t bytes = int64_t(library.table().size()) * RECORD_LENGTH;
    for (auto _ : state) {
        const MatchTable matches = findMatches(library, key ? key : "quokka");
        benchmark::DoNotOptimize(matches.size());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_SearchKeyFoundNowhere)->Unit(benchmark::kMillisecond);

} // namespace
