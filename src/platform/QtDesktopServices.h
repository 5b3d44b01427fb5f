#pragma once
// The desktop half of the services with Qt: documents and web addresses open with their
// handlers, helper programs start from the program folder, and the stay-on-top order is
// kept with window flags on the windows registered for it.
#include "state/DesktopPorts.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <map>

namespace kestrane {

class QtDesktopServices : public DocumentOpener, public WindowOrder, public UserFolders
{
public:
    // A window taking part in the stay-on-top order; a destroyed one is passed over.
    void registerWindow(AppWindow window, QWidget *widget);

    std::string openDocument(const std::string &pathOrAddress) override;
    bool startProgram(const std::string &fileName) override;
    void makeTopmost(AppWindow window) override;
    void sendToBottom(AppWindow window) override;
    void endTopmost(AppWindow window) override;
    std::string documentsFolder() override;
    std::string programFolder() override;

    // What openDocument hands to the desktop: a web or mail address as it is, else a file.
    static QUrl documentUrl(const std::string &pathOrAddress);

private:
    QWidget *widgetFor(AppWindow window) const;
    std::map<AppWindow, QPointer<QWidget>> windows_;
};

} // namespace kestrane
