#pragma once
// The program's frame: the toolbar with its buttons and search box, the menu bar, the
// four-panel status bar, and the client area with the navigator on the left and the note
// window or a module window to its right. Menus and toolbar show the same actions
// (FrameActions); a command is one logic call.
#include "platform/BusyPointer.h"
#include "platform/ElidedLabel.h"
#include "settings/Appearance.h"
#include "shell/Clipboard.h"
#include "shell/Printing.h"
#include "shell/StartUp.h"
#include "shell/Toolbar.h"
#include "shell/ui/FrameActions.h"
#include "shell/ui/GuardedCategorySteps.h"
#include "state/Context.h"
#include "state/Views.h"

#include <QMainWindow>
#include <array>
#include <memory>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace kestrane {

class About;
class CalcPad;
class CategoryMgr;
class F1;
class F3;
class F4;
class Jotlets;
class FrameToolbar;
class Libname;
class Links;
class DeletedNotes;
class Security;

class MDIForm1 : public QMainWindow,
                 public FrameView,
                 public StatusView,
                 public ToolbarView,
                 public SearchBoxView,
                 public BusyIndicator,
                 public TextTargets,
                 public FrameGeometry,
                 public AppearanceTargets
{
    Q_OBJECT
public:
    MDIForm1(AppState &state, Clipboard &clipboard, SettingsBackend &settings);
    ~MDIForm1() override;
    // The printer prints the notes and the history; the colour dialog serves the options.
    void attach(Context &ctx, PrinterPort &printer, ColourChooser &colours);
    // Start-up: the options window shows the stored choices and the windows take them.
    void applyStartupAppearance();
    // A window the frame does not own (the password prompt) still takes the face of every
    // control, and the appearance is applied again whenever it opens.
    void adoptDialog(QWidget *dialog);

    F1 *navigator() const { return navigator_; }
    Jotlets *editor() const { return editor_; }
    CalcPad *calculator() const { return calculator_; }
    CategoryMgr *categoryManager() const { return categoryManager_; }
    F3 *addNotesWindow() const { return addNotes_; }
    F4 *optionsWindow() const { return options_; }
    Libname *libnameDialog() const { return libname_; }
    Links *linksDialog() const { return links_; }
    DeletedNotes *deletedNotesDialog() const { return deletedNotes_; }
    About *aboutWindow() const { return about_; }
    Security *securityDialog() const { return security_; }

    // FrameView
    void setCaption(const std::string &caption) override;
    void setVisible(bool visible) override;
    void minimise() override;
    void hideModuleWindows() override;
    // StatusView
    void setNotesPanel(const std::string &text) override;
    std::string notesPanelText() const override;
    void setRecordsPanel(const std::string &text) override;
    // ToolbarView
    void updateToolbar(int mode) override;
    void setSaveButtonEnabled(bool enabled) override;
    void setResetSearchEnabled(bool enabled) override;
    void setResetSearchActive(bool active) override;
    // SearchBoxView
    std::string searchText() const override;
    void setSearchText(const std::string &text) override;
    // BusyIndicator
    void setBusy(bool busy) override;
    // TextTargets
    std::string selectedText(int target) const override;
    void replaceSelection(int target, const std::string &text) override;
    int textLength(int target) const override;
    int selectionLength(int target) const override;

    // FrameGeometry
    bool isMaximised() const override;
    double widthTwips() const override;
    double heightTwips() const override;
    void maximise() override;
    void setNormalSize(int widthTwips, int heightTwips) override;

    // AppearanceTargets
    void showAppearance(const AppearanceLook &look) override;

    // The toolbar and the commands, for the program's windows and its tests.
    const FrameActions &actions() const { return actions_; }
    FrameToolbar *toolbar() const { return toolbar_; }
    QToolButton *toolbarButton(int button) const;
    bool toolbarButtonEnabled(int button) const;
    QLineEdit *searchBox() const;
    ElidedLabel *statusPanel(int panel) const { return panels_[size_t(panel)]; }
    // The action of that objectName (the member's name in FrameActions).
    QAction *action(const QString &name) const;

    // Shows module i (0 notepad, 1 category manager, 2 calculator, 3 options).
    void switchModule(int module);

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildStatusBar();
    void buildMenus();
    void connectCommands();
    // Runs command when the action is triggered, once the frame has its context.
    void onTriggered(QAction *action, std::function<void()> command);
    void connectToolbar();
    void layoutClient();
    int outerWidthTwips() const;
    void placeRightOfNavigator(int noteLeft, int noteWidth, int noteHeight);
    // Panel widths are shares of a width: the outer one at start-up, the inner one after.
    void rebuildStatusBar(int widthTwips, bool atStartUp);
    void fitStatusPanels(int widthTwips, bool atStartUp);
    void showClock();
    void pointerAtRest();
    void showStatusTip(const QString &tip);
    void showLibraryNameDialog(bool forImport);
    void showAbout();
    void showModule(int module, bool refresh);
    void showModuleMenus(int module);
    // "&Add Notes From Another Kestrane File": the add-notes window in the note window's
    // place, its "File" menu in place of the frame's.
    void showAddNotes();
    void showModuleWindow(QWidget *window, bool shown);
    // The windows that take the face of every control when the appearance is applied.
    QList<QWidget *> faceTargets() const;
    // A dialog or module window opening applies the appearance again.
    void applyAppearanceWhenOpened(QWidget *window);
    void copyCommand();

    AppState &state_;
    Clipboard &clipboard_;
    SettingsBackend &settings_;
    Context *ctx_ = nullptr;
    QWidget *client_ = nullptr;
    F1 *navigator_ = nullptr;
    Jotlets *editor_ = nullptr;
    CalcPad *calculator_ = nullptr;
    CategoryMgr *categoryManager_ = nullptr;
    std::unique_ptr<GuardedCategorySteps> categorySteps_;
    F3 *addNotes_ = nullptr;
    F4 *options_ = nullptr;
    Libname *libname_ = nullptr;
    Links *links_ = nullptr;
    DeletedNotes *deletedNotes_ = nullptr;
    About *about_ = nullptr;
    Security *security_ = nullptr;
    FrameActions actions_;
    FrameToolbar *toolbar_ = nullptr;
    int toolbarMode_ = 0;
    // The message a command's status tip covers while the pointer is on the command.
    bool tipShown_ = false;
    QString coveredMessage_;
    std::array<ElidedLabel *, 4> panels_ {};
    QList<QAction *> frameMenus_;
    QAction *calculatorMenu_ = nullptr;
    QAction *categoryMenu_ = nullptr;
    QAction *addNotesMenu_ = nullptr;
    QAction *optionsMenu_ = nullptr;
    std::unique_ptr<AppearanceContext> appearance_;
    std::unique_ptr<PrintContext> printing_;
    QList<QWidget *> appliedWhenOpened_;
    QList<QWidget *> adoptedDialogs_;
    bool categoryManagerOpened_ = false;
    BusyPointer busyPointer_;
};

} // namespace kestrane
