/*
 * Chooses the folder holding UserFiles: beside the binary, then the installed share folder, then
 * the configured data folder.
 */
#include "state/ProgramFolder.h"

#include "BuildInfo.h"

#include <filesystem>
#include <system_error>

namespace kestrane {

std::string programFolderFor(const std::string &binaryFolder)
{
    std::string folder = binaryFolder;
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    std::error_code ec;
    // An empty binaryFolder skips both checks; an error from either counts as no folder.
    if (!folder.empty() && std::filesystem::is_directory(folder + "UserFiles", ec))
        return folder;
    const std::string installed = folder + "../share/kestrane/";
    if (!folder.empty() && std::filesystem::is_directory(installed + "UserFiles", ec))
        return std::filesystem::path(installed).lexically_normal().string();
    return std::string(build::DATA_FOLDER) + "/";
}

} // namespace kestrane
