// Starts the desktop program's windows on a library, exactly as `kestrane LIBRARY` does,
// and ends once the frame is on screen with the note list filled and the first note shown.
// bench/run-all times it against `kestrane-cli list` on the same library.
#include "platform/QtClipboard.h"
#include "platform/QtColourChooser.h"
#include "platform/QtDesktopServices.h"
#include "platform/QtFileChooser.h"
#include "platform/QtPrinter.h"
#include "platform/QtPrompter.h"
#include "platform/QtSettingsBackend.h"
#include "platform/StoredQString.h"
#include "shell/ui/F1.h"
#include "shell/ui/Jotlets.h"
#include "shell/ui/MDIForm1App.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWindow>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: open-window LIBRARY.dvk\n");
        return 2;
    }
    QApplication application(argc, argv);
    QTemporaryDir settingsFolder;
    kestrane::QtPrompter prompter;
    kestrane::QtFileChooser files;
    kestrane::QtDesktopServices desktop;
    kestrane::QtClipboard clipboard;
    kestrane::QtSettingsBackend settings(settingsFolder.filePath("Kestrane.conf"));
    kestrane::QtPrinter printer;
    kestrane::QtColourChooser colours;
    kestrane::KestraneApp program(prompter, files, desktop, desktop, desktop, clipboard, settings,
                                  printer, colours);
    program.start(argv[1]);

    QWindow *window = program.frame.windowHandle();
    while (!window || !window->isExposed()) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        window = program.frame.windowHandle();
    }
    QApplication::processEvents();
    const int notes = program.frame.navigator()->noteListCount();
    const bool shown = program.state.currentRow == 1
        && program.library.table().front().title == program.ctx.editor.title();
    std::fprintf(stderr, "%d notes listed, first note %s\n", notes, shown ? "shown" : "NOT shown");
    return notes > 0 && shown ? 0 : 1;
}
