#include "shell/ui/MDIForm1App.h"

#include "shell/StartUp.h"
#include "shell/ui/F1.h"
#include "shell/ui/Jotlets.h"

namespace kestrane {

KestraneApp::KestraneApp(Prompter &prompter, FileChooser &files, DocumentOpener &opener,
                         WindowOrder &windowOrder, UserFolders &folders, Clipboard &clipboard,
                         SettingsBackend &settings)
    : frame(state, clipboard, settings)
    , ctx { state, *frame.navigator(), *frame.editor(), frame,  frame,       frame,   frame,  frame,
            frame, prompter,           files,           opener, windowOrder, folders, fileOps }
    , settings_(settings)
{
    frame.attach(ctx);
}

void KestraneApp::start(const std::string &commandLine)
{
    startUp(ctx, settings_, frame, commandLine);
}

} // namespace kestrane
