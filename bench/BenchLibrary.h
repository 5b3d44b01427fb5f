#pragma once
// The open library's model on the large library that make-large-library writes, opened as
// the program opens it, for the in-process benchmarks and the store's stress runs.
#include "store/Library.h"

#include <cstdlib>
#include <string>

namespace kestrane::bench {

// KESTRANE_BENCH_LIBRARY, or the library bench/run-all makes.
inline std::string benchLibrary()
{
    const char *path = std::getenv("KESTRANE_BENCH_LIBRARY");
    return path ? path : "/tmp/kestrane-bench/Large.dvk";
}

// Opens the library as the program does (a killed write finished) and loads its table.
// Throws StoreError.
inline Library openLibrary(const std::string &path)
{
    Library library(LibraryPaths::ofFile(path));
    library.openHeader(Library::Access::Program);
    library.load();
    return library;
}

} // namespace kestrane::bench
