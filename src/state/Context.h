#pragma once
// What an operation on the open library works with: the state and the neighbours it
// reaches through small ports. Built once by the program (real windows), the
// command-line tool (memory views) or a test (fakes).
#include "state/AppState.h"
#include "state/DesktopPorts.h"
#include "state/Dialogs.h"
#include "state/FramePorts.h"
#include "state/NoteDrafts.h"
#include "state/Views.h"

namespace kestrane {

class Library;

struct Context
{
    AppState &state;
    // The open library (store/Library.h).
    Library &library;
    // Windows.
    NavigatorView &navigator;
    NoteEditorView &editor;
    FrameView &frame;
    StatusView &status;
    ToolbarView &toolbar;
    SearchBoxView &searchBox;
    BusyIndicator &busy;
    PasswordGate &passwordGate;
    // Dialogs.
    Prompter &prompter;
    FileChooser &files;
    LinksDialogView &linksDialog;
    // Desktop.
    DocumentOpener &opener;
    WindowOrder &windowOrder;
    UserFolders &folders;
    FileOps &fileOps;
    // The shown note's crash draft.
    NoteDrafts &drafts;
};

} // namespace kestrane
