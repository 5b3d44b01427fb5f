/*
 * Implements temporary folders, a process-wide file size limit and whole-file byte reading and
 * writing for tests. Linking this file in also shortens the program's lock wait, through a static
 * initialiser that runs before any test.
 */
#include "Files.h"

#include "formats/FileLock.h"

#include <atomic>
#include <csignal>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <unistd.h>

namespace kestrane::test {
namespace fs = std::filesystem;

namespace {
// A test that holds a lock on purpose need not wait the program's two seconds for it.
const bool shortLockWait = [] {
    setLockWait(std::chrono::milliseconds(100));
    return true;
}();
} // namespace

TempDir::TempDir()
{
    // The process id plus a shared counter keep apart the folders of several objects in one test
    // process and the folders of test processes running side by side.
    static std::atomic<int> counter { 0 };
    path_ = fs::temp_directory_path()
        / ("kestrane-tëst-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Anything left under the same name is removed first, so every new folder starts empty.
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempDir::~TempDir()
{
    std::error_code ec;
    // Owner permissions on the folder itself are added back first, so a test that locked the
    // folder does not stop its removal. Errors go into ec, so the destructor never throws.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

FileSizeLimit::FileSizeLimit(long long bytes)
{
    // With SIGXFSZ ignored, a write past the limit fails instead of killing the test process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit changes; the destructor puts the saved value back.
    previous_ = (long long)limit.rlim_cur;
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(previous_);
    setrlimit(RLIMIT_FSIZE, &limit);
}

std::string readFileBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFileBytes(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

} // namespace kestrane::test
