/*
 * Hashes bytes in three passes, 32-byte blocks spread over four lanes, then 8-byte words, then
 * single bytes, and ends with a final mix. The seed lets callers chain hashes over pieces.
 */
#include "formats/Hash.h"

#include <cstring>

namespace kestrane {
namespace {

constexpr uint64_t kPrime1 = 0x9E3779B185EBCA87ULL;
constexpr uint64_t kPrime2 = 0xC2B2AE3D27D4EB4FULL;

uint64_t rotate(uint64_t x, int r)
{
    return (x << r) | (x >> (64 - r));
}

uint64_t round(uint64_t lane, uint64_t word)
{
    return rotate(lane + word * kPrime2, 31) * kPrime1;
}

uint64_t mix(uint64_t h)
{
    h ^= h >> 33;
    h *= kPrime2;
    h ^= h >> 29;
    h *= kPrime1;
    return h ^ (h >> 32);
}

} // namespace

uint64_t hashBytes(const char *bytes, size_t size, uint64_t seed)
{
    // Four independent lanes keep the multiplier busy; a record hashes at memory speed.
    uint64_t lanes[4] = { seed + kPrime1, seed ^ kPrime2, seed, seed - kPrime1 };
    size_t k = 0;
    // Example: 45 bytes give one 32-byte block, one 8-byte word at offset 32, and 5 single bytes.
    for (; k + 32 <= size; k += 32) {
        for (int i = 0; i < 4; ++i) {
            uint64_t word;
            // memcpy allows unaligned input; words are read in the machine's byte order.
            std::memcpy(&word, bytes + k + 8 * size_t(i), 8);
            lanes[i] = round(lanes[i], word);
        }
    }
    uint64_t h = rotate(lanes[0], 1) + rotate(lanes[1], 7) + rotate(lanes[2], 12)
        + rotate(lanes[3], 18) + uint64_t(size);
    for (; k + 8 <= size; k += 8) {
        uint64_t word;
        std::memcpy(&word, bytes + k, 8);
        h = rotate(h ^ round(0, word), 27) * kPrime1;
    }
    for (; k < size; ++k)
        h = rotate(h ^ (uint64_t(static_cast<unsigned char>(bytes[k])) * kPrime1), 11) * kPrime2;
    return mix(h);
}

} // namespace kestrane
