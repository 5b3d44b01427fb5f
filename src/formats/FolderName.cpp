/*
 * Checks names read from files before they join a path; the attachment check also refuses the
 * kept-notes file name.
 */
#include "formats/FolderName.h"

#include "formats/LibraryPaths.h"

namespace kestrane {

bool isSafeFolderName(std::string_view name)
{
    return !name.empty() && name != "." && name != ".."
        && name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

bool isAttachmentFolderName(std::string_view name)
{
    return isSafeFolderName(name) && name != KEPT_NOTES_FILE_NAME;
}

} // namespace kestrane
