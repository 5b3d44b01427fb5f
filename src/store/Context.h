#pragma once
// What an operation on the open library works with: the state and the neighbours it
// reaches through ports. Built once by the program (real windows), the command-line
// tool (memory views) or a test (fakes).
#include "shell/DesktopServices.h"
#include "store/AppState.h"
#include "store/Dialogs.h"
#include "store/Views.h"

namespace kestrane {

struct Context
{
    AppState &state;
    NavigatorView &navigator;
    NoteEditorView &editor;
    FrameView &frame;
    Prompter &prompter;
    FileChooser &files;
    DesktopServices &desktop;
};

} // namespace kestrane
