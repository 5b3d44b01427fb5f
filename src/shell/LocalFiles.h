#pragma once
// File and folder operations done with std::filesystem, for every session: the program,
// the command-line tool and tests.
#include "state/DesktopPorts.h"

namespace kestrane {

class LocalFiles : public FileOps
{
public:
    bool folderExists(const std::string &path) override;
    bool fileExists(const std::string &path) override;
    bool makeFolder(const std::string &path) override;
    bool copyFile(const std::string &source, const std::string &destination, bool replace) override;
    bool copyFolder(const std::string &source, const std::string &destination,
                    bool replace) override;
    bool deleteFile(const std::string &path) override;
};

} // namespace kestrane
