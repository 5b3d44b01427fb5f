/*
 * Implements FileOps on std::filesystem, using the error_code overloads so that no call throws.
 * Every failure comes back as false. Copies treat a destination ending in "/" as the folder to
 * copy into, under the source's own name, and making a folder is left to makeFolderDurably.
 */
#include "shell/LocalFiles.h"

#include "formats/Durable.h"
#include "formats/StoreError.h"

#include <filesystem>
#include <system_error>

namespace kestrane {
namespace fs = std::filesystem;

namespace {

// A destination ending with "/" names the folder to copy into.
fs::path destinationFor(const std::string &source, const std::string &destination)
{
    // For example, "a/b.txt" with "out/" becomes "out/b.txt".
    if (!destination.empty() && destination.back() == '/')
        return fs::path(destination) / fs::path(source).filename();
    return fs::path(destination);
}

} // namespace

bool LocalFiles::folderExists(const std::string &path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool LocalFiles::fileExists(const std::string &path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool LocalFiles::makeFolder(const std::string &path)
{
    return makeFolderDurably(path);
}

bool LocalFiles::copyFile(const std::string &source, const std::string &destination, bool replace)
{
    std::error_code ec;
    const auto options = replace ? fs::copy_options::overwrite_existing : fs::copy_options::none;
    // Without replace, an existing destination is an error and gives false. The extra ec test also
    // catches a failure reported only through the error code.
    return fs::copy_file(source, destinationFor(source, destination), options, ec) && !ec;
}

bool LocalFiles::copyFolder(const std::string &source, const std::string &destination, bool replace)
{
    std::error_code ec;
    if (!fs::is_directory(source, ec))
        return false;
    auto options = fs::copy_options::recursive;
    // Without replace, files already present are skipped rather than failing the whole copy.
    options |= replace ? fs::copy_options::overwrite_existing : fs::copy_options::skip_existing;
    std::string from = source;
    // The trailing slashes are removed so that "notes/" has the filename "notes" rather than an
    // empty one. A path of just "/" is kept as it is.
    while (from.size() > 1 && from.back() == '/')
        from.pop_back();
    fs::copy(from, destinationFor(from, destination), options, ec);
    return !ec;
}

bool LocalFiles::deleteFile(const std::string &path)
{
    std::error_code ec;
    // Only regular files are removed, so a folder or a missing path gives false.
    return fs::is_regular_file(path, ec) && fs::remove(path, ec);
}

} // namespace kestrane
