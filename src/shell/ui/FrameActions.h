#pragma once
// The frame's commands, one QAction each with its text, icon, shortcut and tips. The menus
// and the toolbar show the same action, so a command is enabled or not in both at once.
// Where a menu item and a toolbar button do different things they are two actions. An
// action whose feature is not part of the program yet is created disabled.
//
// A new command: a member here, its look in makeFrameActions, its place in a menu or on
// the toolbar in MDIForm1::buildMenus, and its logic call in MDIForm1::connectCommands.
#include <array>

class QAction;
class QObject;

namespace kestrane {

struct FrameActions
{
    // File
    QAction *newFile = nullptr;
    QAction *openFile = nullptr;
    QAction *saveFileAs = nullptr;
    QAction *addNotesFromFile = nullptr;
    QAction *pasteCopiedText = nullptr;
    QAction *importTabFile = nullptr;
    QAction *exportTabFile = nullptr;
    QAction *exportTabFileUtf8 = nullptr;
    QAction *printRecord = nullptr;
    QAction *printPreview = nullptr;
    QAction *exit = nullptr;
    // Edit
    QAction *categoryManager = nullptr;
    QAction *addNote = nullptr;
    QAction *saveNote = nullptr;
    QAction *deleteNote = nullptr; // deletes at once
    QAction *restoreDeleted = nullptr;
    QAction *copy = nullptr;
    QAction *paste = nullptr;
    QAction *search = nullptr;
    QAction *resetSearch = nullptr;
    // Security
    QAction *setPassword = nullptr;
    // Options
    QAction *calculator = nullptr;
    QAction *defaultStartupSize = nullptr;
    QAction *changeAppearance = nullptr;
    // Help
    QAction *helpPage = nullptr;
    QAction *openExample = nullptr;
    QAction *checkUpdates = nullptr;
    QAction *uninstall = nullptr;
    QAction *licence = nullptr;
    QAction *homePage = nullptr;
    QAction *about = nullptr;
    // The toolbar's own: delete asks first, reset turns itself off, print prints what the
    // shown window holds (the note or the calculator's history).
    QAction *deleteEntry = nullptr;
    QAction *resetSearchButton = nullptr;
    QAction *printContents = nullptr;
    // Keyboard only: Ctrl+F puts the caret into the search box.
    QAction *focusSearch = nullptr;

    // The toolbar's eight buttons from left to right (ToolbarButton order).
    std::array<QAction *, 8> toolbar() const
    {
        return { openFile, saveNote, addNote,           deleteEntry,
                 copy,     paste,    resetSearchButton, printContents };
    }
};

// Creates every action as a child of owner, named by its member (objectName).
FrameActions makeFrameActions(QObject *owner);

} // namespace kestrane
