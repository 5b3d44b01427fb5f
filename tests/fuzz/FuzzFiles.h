#pragma once
// A private folder for one fuzzing process, where each input is written as a file before
// the code under test opens it as the program would.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrane::fuzz {

inline std::string fuzzFolder()
{
    static const std::string folder = [] {
        std::string path = "/tmp/kestrane-fuzz-" + std::to_string(::getpid());
        ::mkdir(path.c_str(), 0700);
        return path + "/";
    }();
    return folder;
}

inline void writeInput(const std::string &path, const uint8_t *data, size_t size)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char *>(data), std::streamsize(size));
}

} // namespace kestrane::fuzz
