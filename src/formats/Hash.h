#pragma once
// A fast 64-bit hash of bytes, for telling whether a record changed since it was read and
// whether a journal was written whole. Not for secrets.
#include <cstddef>
#include <cstdint>

namespace kestrane {

uint64_t hashBytes(const char *bytes, size_t size, uint64_t seed = 0);

} // namespace kestrane
