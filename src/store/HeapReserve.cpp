#include "store/HeapReserve.h"

#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace kestrane {
namespace {

constexpr size_t kWorthReserving = 64u << 20;
constexpr uintptr_t kHugePage = 2u << 20;
constexpr int kDefaultTopPad = 128 * 1024;
constexpr int kDefaultMmapThreshold = 128 * 1024;

} // namespace

HeapReservation::HeapReservation(size_t bytes)
{
    if (bytes < kWorthReserving)
        return;
    active_ = true;
    const size_t pad = bytes < (size_t(1) << 30) ? bytes : (size_t(1) << 30);
    auto *oldTop = static_cast<char *>(sbrk(0));
    mallopt(M_TOP_PAD, int(pad));
    // One block larger than the heap's free top makes it grow, by the pad as well.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    void *volatile probe = std::malloc(4u << 20); // volatile: the pair must not be optimised away
    std::free(probe);
    auto *newTop = static_cast<char *>(sbrk(0));
    auto *from = reinterpret_cast<char *>((reinterpret_cast<uintptr_t>(oldTop) + kHugePage - 1)
                                          & ~(kHugePage - 1));
    if (oldTop != reinterpret_cast<char *>(-1) && newTop > from)
        madvise(from, size_t(newTop - from), MADV_HUGEPAGE);
}

HeapReservation::~HeapReservation()
{
    if (!active_)
        return;
    mallopt(M_TOP_PAD, kDefaultTopPad);
    mallopt(M_MMAP_THRESHOLD, kDefaultMmapThreshold);
}

} // namespace kestrane
