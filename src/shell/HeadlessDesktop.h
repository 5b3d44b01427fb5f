#pragma once
// The services of a session without a desktop (the command-line tool, build tools): the
// file operations work; there is no window to order, no document viewer and no
// documents folder.
#include "shell/DesktopServices.h"

namespace kestrane {

class HeadlessDesktop : public FileSystemServices
{
public:
    void openDocument(const std::string &) override { }
    bool startProgram(const std::string &) override { return false; }
    void makeTopmost(AppWindow) override { }
    void sendToBottom(AppWindow) override { }
    std::string documentsFolder() override { return {}; }
    std::string programFolder() override { return {}; }
};

} // namespace kestrane
