#pragma once
// Loading the largest library puts about 400 MB of note texts into fresh memory. Faulting
// that in 4 KiB pages costs more than reading the file; this lets the heap grow once, in
// huge pages, before the texts are made.
#include <cstddef>

namespace kestrane {

// While it lives, about `bytes` of small allocations come from one stretch at the top of
// the heap, backed by huge pages where the system offers them. Harmless where it cannot.
class HeapReservation
{
public:
    explicit HeapReservation(size_t bytes);
    ~HeapReservation();
    HeapReservation(const HeapReservation &) = delete;
    HeapReservation &operator=(const HeapReservation &) = delete;

private:
    bool active_ = false;
};

} // namespace kestrane
