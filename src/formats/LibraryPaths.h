#pragma once
// Where the parts of a library lie: its file, the folder of the same name beside it, the
// category list in that folder and the attachment folders in it. The one place that spells
// their names.
#include <string>

namespace kestrane {

inline constexpr const char *LIBRARY_EXTENSION = ".dvk";
// The deleted notes a library keeps, in its folder; no attachment folder takes the name.
inline constexpr const char *KEPT_NOTES_FILE_NAME = ".Deleted notes";

struct LibraryPaths
{
    std::string file; // the library file
    std::string fileTitle; // its name, extension included
    std::string dir; // the folder that holds it, ending with "/" ("" for the working folder)
    std::string folderName; // the file title less every ".dvk", followed by " Library"
    std::string folder; // dir + folderName + "/"
    std::string categoryFile; // the category list in the folder
    std::string keptNotesFile; // the deleted notes kept, in the folder

    // The paths of the library file at path.
    static LibraryPaths ofFile(const std::string &path);
    // The library called name (without ".dvk") in dir (ending with "/", or "").
    static LibraryPaths named(const std::string &dir, const std::string &name);

    // An attachment folder of the library by its name, which the caller has checked may
    // become part of a path; ends with "/".
    std::string attachmentFolder(const std::string &name) const { return folder + name + "/"; }
    // The folder without its final "/", as a destination that names the folder itself.
    std::string folderItself() const { return folder.substr(0, folder.size() - 1); }
};

// The file name at the end of a path.
std::string fileNameOf(const std::string &path);

} // namespace kestrane
