/*
 * Chooses the program folder: the binary's folder when it holds "UserFiles", else the installed
 * data folder.
 */
#include "shell/ProgramFolder.h"

#include <filesystem>
#include <system_error>

namespace kestrane {

std::string programFolderFor(const std::string &binaryFolder)
{
    std::string folder = binaryFolder;
    // An empty folder skips the check and falls through to the data folder.
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    // The error_code form turns an unreadable path into "not a folder" instead of throwing.
    std::error_code ec;
    if (!folder.empty() && std::filesystem::is_directory(folder + "UserFiles", ec))
        return folder;
    return std::string(KESTRANE_DATADIR) + "/";
}

} // namespace kestrane
