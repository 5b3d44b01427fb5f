/*
 * Builds the frame's command set. makeFrameActions uses a Maker bound to the owner to create each
 * QAction as a child of that owner, giving it an object name, text, optional tip and shortcut, and
 * then sets icons on the commands the toolbar shows. toolbarIcon loads the normal picture and,
 * unless told otherwise, a "-disabled" picture for QIcon::Disabled mode, so a button's look
 * follows its action's enabled state. The returned FrameActions only holds pointers, and the owner
 * keeps the actions alive.
 */
#include "shell/ui/FrameActions.h"

#include "platform/Pictures.h"

#include <QAction>
#include <QIcon>

namespace kestrane {
namespace {

// A toolbar picture with its disabled picture, where it has one, as the icon's modes.
QIcon toolbarIcon(const QString &name, bool hasDisabledPicture = true)
{
    // The plain picture becomes the icon's Normal mode image.
    QIcon icon(picturePath("toolbar", name));
    // The disabled picture is the name with "-disabled" added, so "save" also loads
    // "save-disabled". The empty size lets Qt take the size from the file.
    if (hasDisabledPicture)
        icon.addFile(picturePath("toolbar", name + "-disabled"), {}, QIcon::Disabled);
    return icon;
}

// A function object that keeps the owner, so every action in makeFrameActions is parented the same
// way. Its call operator is const so the const instance below can be used.
class Maker
{
public:
    explicit Maker(QObject *owner)
        : owner_(owner)
    { }

    QAction *operator()(const char *name, const QString &text, const QString &tip = {},
                        const QKeySequence &shortcut = {}) const
    {
        // Parenting to owner_ means Qt deletes the action together with the owner.
        auto *action = new QAction(text, owner_);
        // The object name is the FrameActions member name, so findChild can look an action up by
        // that name.
        action->setObjectName(name);
        // The default empty QKeySequence leaves the action with no shortcut.
        action->setShortcut(shortcut);
        // Tips are set only when given. Actions without one, such as about, keep Qt's default
        // tooltip, which is the text without its ampersands.
        if (!tip.isEmpty()) {
            action->setToolTip(tip);
            action->setStatusTip(tip);
        }
        return action;
    }

    // A command whose feature is not part of the program yet.
    QAction *unbuilt(const char *name, const QString &text, const QKeySequence &shortcut = {}) const
    {
        QAction *action = (*this)(name, text, {}, shortcut);
        action->setEnabled(false);
        return action;
    }

private:
    QObject *owner_;
};

} // namespace

FrameActions makeFrameActions(QObject *owner)
{
    // Every make call below gets owner as parent.
    const Maker make(owner);
    FrameActions a;
    a.newFile = make("newFile", "&New File", "Create a new library");
    a.openFile = make("openFile", "&Open File", "Open Kestrane File", QKeySequence::Open);
    // false: the open command gets no disabled picture, only its plain one.
    a.openFile->setIcon(toolbarIcon("open", false));
    a.saveFileAs = make("saveFileAs", "&Save File As", "Copy the library under a new name");
    a.addNotesFromFile = make("addNotesFromFile", "&Add Notes From Another Kestrane File",
                              "Copy notes from another library into this one");
    a.pasteCopiedText = make("pasteCopiedText", "&Paste Copied Text",
                             "Fill this library from copied rows of text");
    a.importTabFile = make("importTabFile", "&Import Tab Delimited File",
                           "Make a new library from a tab-delimited text file");
    a.exportTabFile = make("exportTabFile", "&Export Tab Delimited File",
                           "Write the notes into a tab-delimited text file");
    a.exportTabFileUtf8
        = make("exportTabFileUtf8", "Export Tab Delimited File (&UTF-8)",
               "Write the notes into a tab-delimited text file in UTF-8, every character as it is");
    a.printRecord
        = make("printRecord", "&Print Current Record", "Print the shown note", QKeySequence::Print);
    a.printPreview
        = make("printPreview", "Print Pre&view", "Show the shown note's pages before printing");
    // A fixed Ctrl+Q, where the other shortcuts use QKeySequence standard keys that follow the
    // platform's conventions.
    a.exit = make("exit", "E&xit", "Close Kestrane", QKeySequence(Qt::CTRL | Qt::Key_Q));

    a.categoryManager = make("categoryManager", "&Category Manager", "View Category Manager");
    a.addNote = make("addNote", "&Add Note", "Create New Entry", QKeySequence::New);
    a.addNote->setIcon(toolbarIcon("add"));
    a.saveNote = make("saveNote", "&Save Note", "Save Changes", QKeySequence::Save);
    a.saveNote->setIcon(toolbarIcon("save"));
    a.deleteNote = make("deleteNote", "&Delete Note", "Delete the shown note at once");
    // deleteNote and deleteEntry share the "delete" picture but stay separate actions, so each can
    // be enabled and connected on its own.
    a.deleteNote->setIcon(toolbarIcon("delete"));
    a.restoreDeleted = make("restoreDeleted", "Res&tore Deleted Notes...",
                            "Bring back a note deleted from this library");
    a.copy = make("copy", "&Copy", "Copy");
    a.copy->setIcon(toolbarIcon("copy"));
    a.paste = make("paste", "&Paste", "Paste");
    a.paste->setIcon(toolbarIcon("paste"));
    a.search = make("search", "&Search", "Search the notes for the text in the search box");
    a.resetSearch = make("resetSearch", "&Reset Search", "Show every note again");

    a.setPassword = make("setPassword", "&Set Password", "Set, change or remove the password");

    a.calculator = make("calculator", "&Calculator", "View Calculator");
    a.defaultStartupSize
        = make("defaultStartupSize", "&Default Startup Size", "Give the window its first size");
    a.changeAppearance = make("changeAppearance", "&Change Appearance", "View Options");

    a.helpPage = make("helpPage", "&Help With Kestrane", "Open the help pages",
                      QKeySequence::HelpContents);
    a.openExample = make("openExample", "&Open Example File", "Open the example library");
    a.checkUpdates = make("checkUpdates", "&Check for Updates");
    a.uninstall = make("uninstall", "&Uninstall Instructions");
    a.licence = make("licence", "&View License Agreement");
    a.homePage = make("homePage", "&Kestrane on the Web", "Open Kestrane's home page");
    a.about = make("about", "&About Kestrane");

    a.deleteEntry = make("deleteEntry", "Delete Entry", "Delete Entry");
    a.deleteEntry->setIcon(toolbarIcon("delete"));
    a.resetSearchButton = make("resetSearchButton", "Reset Search", "Reset Search");
    // This is separate from resetSearch so the toolbar button can be switched off without greying
    // the menu item.
    a.resetSearchButton->setIcon(toolbarIcon("reset"));
    a.printContents = make("printContents", "Print Current Contents", "Print Current Contents");
    a.printContents->setIcon(toolbarIcon("print"));

    // This has no icon or tip. It is only reached through the standard Find key.
    a.focusSearch = make("focusSearch", "Find", {}, QKeySequence::Find);
    // Returned by value: only the pointers are copied, and the actions stay children of owner.
    return a;
}

} // namespace kestrane
