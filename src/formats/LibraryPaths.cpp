/*
 * Derives each path of a library from the path of its file, by plain string work on the name after
 * the last "/".
 */
#include "formats/LibraryPaths.h"

#include "formats/Text.h"

namespace kestrane {

LibraryPaths LibraryPaths::ofFile(const std::string &path)
{
    LibraryPaths paths;
    paths.file = path;
    paths.fileTitle = fileNameOf(path);
    // For example, "/a/Work.dvk" gives fileTitle "Work.dvk", dir "/a/" and folder "/a/Work
    // Library/"; a path without "/" gives dir "".
    paths.dir = path.substr(0, path.size() - paths.fileTitle.size());
    paths.folderName = removeAll(paths.fileTitle, LIBRARY_EXTENSION) + " Library";
    paths.folder = paths.dir + paths.folderName + "/";
    paths.categoryFile = paths.folder + "category.log";
    paths.keptNotesFile = paths.folder + KEPT_NOTES_FILE_NAME;
    return paths;
}

LibraryPaths LibraryPaths::named(const std::string &dir, const std::string &name)
{
    return ofFile(dir + name + LIBRARY_EXTENSION);
}

std::string fileNameOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    // With no "/" the whole path is the name.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace kestrane
