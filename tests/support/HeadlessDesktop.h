#pragma once
// The desktop of a session without one (the command-line tool, build tools): there is no
// window to order, no document viewer and no documents folder.
#include "state/DesktopPorts.h"

namespace kestrane {

class HeadlessDesktop : public DocumentOpener, public WindowOrder, public UserFolders
{
public:
    std::string openDocument(const std::string &) override { return "there is no desktop"; }
    bool startProgram(const std::string &) override { return false; }
    void makeTopmost(AppWindow) override { }
    void sendToBottom(AppWindow) override { }
    void endTopmost(AppWindow) override { }
    std::string documentsFolder() override { return {}; }
    std::string programFolder() override { return {}; }
};

} // namespace kestrane
