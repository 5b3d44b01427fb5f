#pragma once
// The program: its state, its frame with the navigator and the note window, and the
// context that joins them to the desktop's services.
#include "platform/QtDraftTimer.h"
#include "security/ui/Password.h"
#include "settings/SettingsBackend.h"
#include "shell/Clipboard.h"
#include "shell/DraftKeeper.h"
#include "shell/LocalFiles.h"
#include "shell/ui/MDIForm1.h"
#include "state/Context.h"
#include "store/Library.h"

#include <string>

namespace kestrane {

class KestraneApp
{
public:
    KestraneApp(Prompter &prompter, FileChooser &files, DocumentOpener &opener,
                WindowOrder &windowOrder, UserFolders &folders, Clipboard &clipboard,
                SettingsBackend &settings, PrinterPort &printer, ColourChooser &colours);
    KestraneApp(const KestraneApp &) = delete;
    KestraneApp &operator=(const KestraneApp &) = delete;

    // The start-up sequence; commandLine names a library to open, or is empty. Crash drafts
    // are kept in draftFolder (none when it is empty).
    void start(const std::string &commandLine, const std::string &draftFolder = "");

    AppState state;
    Library library;
    MDIForm1 frame;
    Password password;
    LocalFiles fileOps;
    QtDraftTimer draftTimer;
    DraftKeeper drafts;
    Context ctx;

private:
    SettingsBackend &settings_;
};

} // namespace kestrane
