// kestrane [LIBRARY.dvk]: the desktop program.
#include "attachments/ui/Links.h"
#include "platform/QtClipboard.h"
#include "platform/QtColourChooser.h"
#include "platform/QtDesktopServices.h"
#include "platform/QtFileChooser.h"
#include "platform/QtPrinter.h"
#include "platform/QtPrompter.h"
#include "platform/QtSettingsBackend.h"
#include "shell/DraftKeeper.h"
#include "shell/ui/About.h"
#include "shell/ui/Libname.h"
#include "shell/ui/MDIForm1App.h"

#include <QApplication>
#include <cstdlib>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationName("Kestrane");
    QApplication::setOrganizationName("Orvilon");
    QApplication::setDesktopFileName("org.kestrane.Kestrane");

    kestrane::QtPrompter prompter;
    kestrane::QtFileChooser files;
    kestrane::QtDesktopServices desktop;
    kestrane::QtClipboard clipboard;
    kestrane::QtSettingsBackend settings;
    kestrane::QtPrinter printer;
    kestrane::QtColourChooser colours;
    // The platform objects are declared before program, so as locals they are destroyed after it.
    // The desktop object is passed for three of its parameters.
    kestrane::KestraneApp program(prompter, files, desktop, desktop, desktop, clipboard, settings,
                                  printer, colours);
    // The parent windows can only be set once program exists, because the frame and its dialogs
    // are members of program.
    prompter.setParentWindow(&program.frame);
    files.setParentWindow(&program.frame);
    printer.setParentWindow(&program.frame);
    colours.setParentWindow(&program.frame);
    // Each AppWindow key is bound to its widget inside the desktop object. The three dialogs are
    // taken from the frame, so this also has to follow program's construction.
    desktop.registerWindow(kestrane::AppWindow::Frame, &program.frame);
    desktop.registerWindow(kestrane::AppWindow::Libname, program.frame.libnameDialog());
    desktop.registerWindow(kestrane::AppWindow::About, program.frame.aboutWindow());
    desktop.registerWindow(kestrane::AppWindow::Links, program.frame.linksDialog());

    // value(1) yields an empty string when no library file was named. std::getenv returns null for
    // an unset variable, and that null reaches draftFolder as it is.
    program.start(QApplication::arguments().value(1).toStdString(),
                  kestrane::draftFolder(std::getenv("XDG_STATE_HOME"), std::getenv("HOME")));
    // Runs the Qt event loop until the application quits; the loop's result becomes the program's
    // exit status.
    return QApplication::exec();
}
