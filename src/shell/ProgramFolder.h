#pragma once
// The program folder holds the example library ("UserFiles") and the help pages
// ("AppHelp"): beside the binary in a build tree, the installed data folder otherwise.
#include <string>

namespace kestrane {

// The program folder for a binary in binaryFolder, ending with "/".
std::string programFolderFor(const std::string &binaryFolder);

} // namespace kestrane
