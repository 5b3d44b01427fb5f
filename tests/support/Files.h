#pragma once
// Temporary folders and file bytes, for the tests of every layer.
#include <filesystem>
#include <string>

namespace kestrane::test {

// A temporary folder whose name is not plain ASCII, removed with the object.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    // The folder path ending with "/".
    std::string path() const { return path_.string() + "/"; }
    std::string operator/(const std::string &name) const { return path() + name; }

private:
    std::filesystem::path path_;
};

// While it lives, no file of this process may grow beyond the given size: writes past
// it fail as on a full disk (EFBIG), also for root, whom permissions do not stop.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    long long previous_ = 0;
};

std::string readFileBytes(const std::string &path);
void writeFileBytes(const std::string &path, const std::string &bytes);

} // namespace kestrane::test
