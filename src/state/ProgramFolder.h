#pragma once
// The program folder holds the example library ("UserFiles") and the help pages
// ("AppHelp"): beside the binary in a build tree; when installed, "share/kestrane" beside
// the binary's "bin" folder, so a moved installation still finds its data; else the data
// folder the build was configured for.
#include <string>

namespace kestrane {

// The program folder for a binary in binaryFolder, ending with "/".
std::string programFolderFor(const std::string &binaryFolder);

} // namespace kestrane
