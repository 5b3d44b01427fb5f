/*
 * Builds and drives the main frame: a toolbar above a client area that holds the navigator, the
 * note window and the module windows, plus the menus, a four-panel status bar and the separate
 * dialogs. The constructor creates everything and connects the widget signals that need no
 * context. attach then supplies the Context, printer and colour chooser, builds the appearance and
 * print contexts, and connects every signal whose handler needs them. Menu actions go through
 * onTriggered, which ignores them until attach and wraps them in runCommand. showModule uses
 * chooseModule to decide which windows, menus and toolbar mode show, and client resizes relayout
 * every window through layoutClient.
 */
#include "shell/ui/MDIForm1.h"

#include "shell/AttachmentPanels.h"
#include "shell/CommandGuard.h"

#include "attachments/ui/Links.h"

#include "BuildInfo.h"

#include "calculator/ui/CalcPad.h"
#include "categories/ManagerPlacement.h"
#include "categories/ui/CategoryMgr.h"
#include "categories/ui/Rename.h"
#include "exchange/ui/F3.h"
#include "formats/Cp1252.h"
#include "formats/Text.h"
#include "platform/ElidedLabel.h"
#include "platform/Pictures.h"
#include "platform/StoredQString.h"
#include "platform/Twips.h"
#include "security/ui/Security.h"
#include "settings/ui/F4.h"
#include "shell/AddNotes.h"
#include "shell/CategoryManager.h"
#include "shell/DeletedNotesDialog.h"
#include "shell/Exchange.h"
#include "shell/HelpMenu.h"
#include "shell/Layout.h"
#include "shell/ModuleBars.h"
#include "shell/Navigator.h"
#include "shell/NoteWindow.h"
#include "shell/Notes.h"
#include "shell/OpenLibrary.h"
#include "shell/ResultList.h"
#include "shell/SecurityDialog.h"
#include "shell/ui/About.h"
#include "shell/ui/DeletedNotes.h"
#include "shell/ui/F1.h"
#include "shell/ui/FrameToolbar.h"
#include "shell/ui/Jotlets.h"
#include "shell/ui/Libname.h"
#include "store/LibraryHeader.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kestrane {

MDIForm1::MDIForm1(AppState &state, Clipboard &clipboard, SettingsBackend &settings)
    : state_(state)
    , clipboard_(clipboard)
    , settings_(settings)
{
    setObjectName("MDIForm1");
    setWindowTitle("Kestrane");
    setWindowIcon(QIcon(picturePath("app", "kestrane")));

    auto *central = new QWidget(this);
    auto *column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The actions are made first, because the toolbar is built from actions_.toolbar() and
    // buildMenus and connectCommands use them later.
    actions_ = makeFrameActions(this);
    toolbar_ = new FrameToolbar(actions_.toolbar(), central);
    column->addWidget(toolbar_);
    client_ = new QWidget(central);
    client_->setObjectName("client");
    client_->setAutoFillBackground(true);
    QPalette clientPalette = client_->palette();
    // The client is filled with the frame palette's Highlight colour.
    clientPalette.setColor(QPalette::Window, palette().color(QPalette::Highlight));
    client_->setPalette(clientPalette);
    client_->setMouseTracking(true);
    // The client is filtered for resizes and pointer moves; see eventFilter.
    client_->installEventFilter(this);
    column->addWidget(client_, 1);
    setCentralWidget(central);

    navigator_ = new F1(client_);
    navigator_->hide();
    editor_ = new Jotlets(client_);
    editor_->hide();
    calculator_ = new CalcPad(clipboard_, client_);
    calculator_->hide();
    categoryManager_ = new CategoryMgr(client_);
    categoryManager_->hide();
    options_ = new F4(client_);
    addNotes_ = new F3(client_);
    // The dialogs are parented to the frame, not to the client area.
    libname_ = new Libname(this);
    about_ = new About(this);
    security_ = new Security(this);
    links_ = new Links(this, clipboard_);
    deletedNotes_ = new DeletedNotes(this);

    // The status bar and menus come after every module window exists, because buildMenus adds each
    // module's own File menu.
    buildStatusBar();
    buildMenus();
    // The tallest module window, the category manager, stands whole in the client.
    setMinimumWidth(twipsToPixels(FRAME_MINIMUM_WIDTH));
    client_->setMinimumHeight(twipsToPixels(CATEGORY_MANAGER_HEIGHT));
    connectCommands();
    connectToolbar();

    connect(navigator_, &F1::layoutChanged, this, &MDIForm1::placeRightOfNavigator);
    connect(navigator_, &F1::moduleChosen, this, &MDIForm1::switchModule);
    connect(navigator_, &F1::pointerAtRest, this, &MDIForm1::pointerAtRest);
    // Category clicks that arrive before attach are dropped.
    connect(navigator_, &F1::categoryClicked, this, [this](const std::string &name) {
        if (ctx_)
            chooseCategory(*ctx_, name);
    });
    connect(editor_, &Jotlets::pointerAtRest, this, &MDIForm1::pointerAtRest);
    // The Copy action is enabled or disabled directly by the note window's copyAvailable signal.
    connect(editor_, &Jotlets::copyAvailable, actions_.copy, &QAction::setEnabled);
    connect(editor_, &Jotlets::copyLinkRequested, this, &MDIForm1::copyCommand);
    connect(calculator_, &CalcPad::closed, this, [this] { switchModule(NotepadModule); });
    connect(categoryManager_, &CategoryMgr::closed, this, [this] { switchModule(NotepadModule); });
    // After notes are reloaded, the category manager is shown again without listing its contents
    // afresh.
    connect(categoryManager_, &CategoryMgr::notesReloaded, this,
            [this] { showModule(CategoryModule, false); });
    connect(options_, &F4::closed, this, [this] { switchModule(NotepadModule); });
    connect(options_, &F4::pointerAtRest, this, &MDIForm1::pointerAtRest);
    connect(addNotes_, &F3::closed, this, [this] { switchModule(NotepadModule); });
    connect(addNotes_, &F3::noteAdded, this, &MDIForm1::showAddNotes);
    connect(addNotes_, &F3::pointerAtRest, this, &MDIForm1::pointerAtRest);
    connect(calculator_, &CalcPad::printRequested, this, [this] {
        if (printing_)
            printHistory(*printing_);
    });
    // Each listed window has the appearance applied when shown. The Rename window is found among
    // the category manager's children.
    for (QWidget *window :
         { static_cast<QWidget *>(libname_), static_cast<QWidget *>(about_),
           static_cast<QWidget *>(categoryManager_), static_cast<QWidget *>(addNotes_),
           static_cast<QWidget *>(categoryManager_->findChild<Rename *>()),
           static_cast<QWidget *>(security_), static_cast<QWidget *>(links_) })
        applyAppearanceWhenOpened(window);
}

MDIForm1::~MDIForm1() = default;

void MDIForm1::attach(Context &ctx, PrinterPort &printer, ColourChooser &colours)
{
    // The handlers connected below capture ctx by reference, so the Context must outlive this
    // frame's windows.
    ctx_ = &ctx;
    appearance_ = std::make_unique<AppearanceContext>(
        AppearanceContext { state_, *options_, *this, settings_, ctx.windowOrder, colours });
    options_->attach(*appearance_);
    // The note window is passed for two of PrintContext's members.
    printing_ = std::make_unique<PrintContext>(
        PrintContext { state_, *editor_, *editor_, *calculator_, printer, ctx.prompter });
    navigator_->attach(ctx);
    editor_->attach(ctx, clipboard_);
    // The category manager's steps go through a GuardedCategorySteps owned here, so each step runs
    // inside runCommand.
    categorySteps_ = std::make_unique<GuardedCategorySteps>(ctx, categoryManager_->view());
    categoryManager_->attach(*categorySteps_);
    F3 &addNotes = *addNotes_;
    connect(addNotes_, &F3::openSourceRequested, this, [&ctx, &addNotes] {
        runCommand(ctx.prompter, [&] { chooseSourceLibrary(ctx, addNotes); });
    });
    // Choosing a source note and closing the source library run directly, without runCommand.
    connect(addNotes_, &F3::sourceNoteChosen, this,
            [&ctx, &addNotes](int entry) { chooseSourceNote(ctx, addNotes, entry); });
    connect(addNotes_, &F3::addRequested, this, [&ctx, &addNotes] {
        runCommand(ctx.prompter, [&] { addChosenSourceNote(ctx, addNotes); });
    });
    connect(addNotes_, &F3::sourceClosed, this,
            [&ctx, &addNotes] { closeSourceLibrary(ctx, addNotes); });
    libname_->attach(ctx);
    about_->attach(ctx);
    // These handlers read ctx_ when they fire; they are connected only here, after ctx_ is set.
    connect(deletedNotes_, &DeletedNotes::restoreRequested, this, [this] {
        runCommand(ctx_->prompter, [this] { restoreChosenNote(*ctx_, *deletedNotes_); });
    });
    connect(deletedNotes_, &DeletedNotes::removeRequested, this, [this] {
        runCommand(ctx_->prompter, [this] { removeChosenNote(*ctx_, *deletedNotes_); });
    });
    connect(security_, &Security::okRequested, this,
            [this] { runCommand(ctx_->prompter, [this] { storePassword(*ctx_, *security_); }); });
    connect(security_, &Security::cancelRequested, this,
            [this] { cancelSecurityDialog(*ctx_, *security_); });
    connect(links_, &Links::attachRequested, this, [&ctx](LinkType type) {
        runCommand(ctx.prompter, [&] { attachLinkFromDialog(ctx, type); });
    });
    connect(links_, &Links::boxFocused, this, [&ctx](LinkType type) { linkBoxFocused(ctx, type); });
    connect(links_, &Links::dialogHidden, this, [&ctx] { linksDialogHidden(ctx); });
    // The toolbar starts in mode 0, the mode in which paste follows the clipboard.
    updateToolbar(0);
}

void MDIForm1::connectToolbar()
{
    connect(toolbar_, &FrameToolbar::searchEntered, this, [this] {
        if (ctx_)
            searchFromEnter(*ctx_);
    });
    connect(toolbar_, &FrameToolbar::searchLabelClicked, this, [this] {
        if (ctx_)
            searchFromLabel(*ctx_);
    });
    connect(toolbar_, &FrameToolbar::searchBoxFocused, this, [this] {
        if (ctx_)
            onTextElementFocused(*ctx_, SearchTarget);
    });
    // Copy follows the search box's selection whenever that selection changes.
    connect(searchBox(), &QLineEdit::selectionChanged, this,
            [this] { actions_.copy->setEnabled(searchBox()->hasSelectedText()); });
    // Paste follows the clipboard while a note is shown.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        // In any other toolbar mode, a clipboard change leaves paste as it is.
        if (toolbarMode_ == 0)
            actions_.paste->setEnabled(!clipboard_.text().empty());
    });
}

void MDIForm1::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setSizeGripEnabled(false);
    // The panel order is fixed: 0 messages, 1 record count, 2 date, 3 time. Other methods index
    // panels_ by these numbers.
    const char *const keys[4] = { "Notes", "Records", "Date", "Time" };
    for (int i = 0; i < 4; ++i) {
        auto *panel = new ElidedLabel(bar);
        panel->setObjectName(keys[i]);
        panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        panel->setContentsMargins(4, 0, 4, 0);
        bar->addWidget(panel);
        panels_[size_t(i)] = panel;
    }
    auto *clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &MDIForm1::showClock);
    // The clock ticks every second but shows only hours and minutes, so the text changes at most
    // once a minute.
    clock->start(1000);
    // At start-up the records panel is left empty.
    rebuildStatusBar(outerWidthTwips(), true);
}

void MDIForm1::buildMenus()
{
    const FrameActions &a = actions_;
    QMenu *file = menuBar()->addMenu("&File");
    file->addActions({ a.newFile, a.openFile, a.saveFileAs });
    file->addSeparator();
    file->addAction(a.addNotesFromFile);
    file->addSeparator();
    QMenu *import = file->addMenu("&Import");
    import->addActions({ a.pasteCopiedText, a.importTabFile });
    QMenu *exportMenu = file->addMenu("&Export");
    exportMenu->addActions({ a.exportTabFile, a.exportTabFileUtf8 });
    file->addSeparator();
    file->addActions({ a.printRecord, a.printPreview });
    file->addSeparator();
    file->addAction(a.exit);

    QMenu *edit = menuBar()->addMenu("&Edit");
    edit->addAction(a.categoryManager);
    edit->addSeparator();
    edit->addActions({ a.addNote, a.saveNote, a.deleteNote, a.restoreDeleted });
    edit->addSeparator();
    edit->addActions({ a.copy, a.paste });
    edit->addSeparator();
    edit->addActions({ a.search, a.resetSearch });

    QMenu *security = menuBar()->addMenu("&Security");
    security->addAction(a.setPassword);

    QMenu *options = menuBar()->addMenu("&Options");
    options->addAction(a.calculator);
    options->addSeparator();
    options->addActions({ a.defaultStartupSize, a.changeAppearance });

    QMenu *help = menuBar()->addMenu("&Help");
    help->addActions({ a.helpPage, a.openExample });
    help->addSeparator();
    help->addAction(a.checkUpdates);
    help->addSeparator();
    help->addActions({ a.uninstall, a.licence, a.homePage });
    help->addSeparator();
    help->addAction(a.about);

    // The frame's own menus are saved before the module menus are added, so showModuleMenus can
    // hide exactly these.
    frameMenus_ = menuBar()->actions();
    calculatorMenu_ = menuBar()->addMenu(calculator_->fileMenu());
    // Each module's File menu stays hidden until its module is shown.
    calculatorMenu_->setVisible(false);
    categoryMenu_ = menuBar()->addMenu(categoryManager_->fileMenu());
    categoryMenu_->setVisible(false);
    optionsMenu_ = menuBar()->addMenu(options_->fileMenu());
    optionsMenu_->setVisible(false);
    addNotesMenu_ = menuBar()->addMenu(addNotes_->fileMenu());
    addNotesMenu_->setVisible(false);
    // focusSearch is added to the window itself, not to any menu.
    addAction(a.focusSearch);
}

// Every menu command is connected here. It does nothing before attach, which is why the lambdas
// may dereference ctx_ and printing_, and it runs inside runCommand with the prompter.
void MDIForm1::onTriggered(QAction *action, std::function<void()> command)
{
    connect(action, &QAction::triggered, this, [this, command] {
        if (ctx_)
            runCommand(ctx_->prompter, command);
    });
}

void MDIForm1::connectCommands()
{
    const FrameActions &a = actions_;
    // New file and tab-file import both open the library-name dialog; forImport tells
    // prepareLibraryName which one it is.
    onTriggered(a.newFile, [this] { showLibraryNameDialog(false); });
    onTriggered(a.openFile, [this] { openLibraryDialog(*ctx_); });
    onTriggered(a.saveFileAs, [this] { saveLibraryAs(*ctx_); });
    onTriggered(a.printRecord, [this] { printCurrentNote(*printing_); });
    onTriggered(a.printPreview, [this] { printCurrentNote(*printing_, PrintOutput::Preview); });
    onTriggered(a.printContents, [this] { printCurrentContents(*printing_); });
    // The clipboard is read through a callback, so the text is fetched only when importPastedText
    // asks for it.
    onTriggered(a.pasteCopiedText,
                [this] { importPastedText(*ctx_, [this] { return clipboard_.text(); }); });
    onTriggered(a.importTabFile, [this] { showLibraryNameDialog(true); });
    onTriggered(a.exportTabFile, [this] { exportTabDelimited(*ctx_); });
    onTriggered(a.exportTabFileUtf8, [this] { exportTabDelimited(*ctx_, ExportEncoding::Utf8); });
    onTriggered(a.exit, [this] { close(); });

    onTriggered(a.addNotesFromFile, [this] { showAddNotes(); });
    onTriggered(a.categoryManager, [this] { switchModule(CategoryModule); });
    onTriggered(a.addNote, [this] { addNote(*ctx_); });
    onTriggered(a.saveNote, [this] { saveShownNote(*ctx_); });
    onTriggered(a.deleteNote, [this] { deleteShownNote(*ctx_, false); });
    // The menu's delete entry and deleteNote differ only in the flag passed to deleteShownNote.
    onTriggered(a.deleteEntry, [this] { deleteShownNote(*ctx_, true); });
    onTriggered(a.copy, [this] { copyCommand(); });
    onTriggered(a.paste, [this] { pasteClipboard(*ctx_, *this, clipboard_); });
    onTriggered(a.search, [this] { searchFromMenu(*ctx_); });
    onTriggered(a.resetSearch, [this] { resetSearch(*ctx_); });
    onTriggered(a.resetSearchButton, [this] { resetSearchFromButton(*ctx_); });
    onTriggered(a.setPassword, [this] { openSecurityDialog(*ctx_, *security_); });
    onTriggered(a.restoreDeleted, [this] { openDeletedNotes(*ctx_, *deletedNotes_); });
    onTriggered(a.focusSearch, [this] {
        QLineEdit *box = toolbar_->searchBox();
        // The search box is focused and its text selected only while the box is enabled.
        if (box->isEnabled()) {
            box->setFocus();
            box->selectAll();
        }
    });

    onTriggered(a.calculator, [this] {
        // From the menu the calculator is placed afresh, level with the navigator's top.
        const int navigator = navigatorWidth(pixelsToTwips(client_->width()));
        // The calculator's first argument is 0; its place comes from the navigator's width and the
        // frame's outer width, both in twips.
        calculator_->placeCalculator(0, navigator, outerWidthTwips());
        switchModule(CalculatorModule);
    });
    onTriggered(a.defaultStartupSize, [this] { defaultStartupSize(*this); });
    onTriggered(a.changeAppearance, [this] {
        // From the menu the options are placed afresh, level with the navigator's top.
        const int navigator = navigatorWidth(pixelsToTwips(client_->width()));
        // The true flag is for placement from the menu; layoutClient passes false for the same
        // window.
        options_->placeOptions(moduleWindowLeft(navigator, outerWidthTwips(), true), 0);
        switchModule(OptionsModule);
    });

    onTriggered(a.helpPage, [this] { openHelpPage(*ctx_, HelpPage::Start); });
    onTriggered(a.openExample, [this] { openExampleLibrary(*ctx_); });
    onTriggered(a.checkUpdates, [this] { checkForUpdates(*ctx_); });
    onTriggered(a.uninstall, [this] { openHelpPage(*ctx_, HelpPage::Uninstall); });
    onTriggered(a.licence, [this] { openHelpPage(*ctx_, HelpPage::Licence); });
    onTriggered(a.homePage, [this] { openHomePage(*ctx_); });
    onTriggered(a.about, [this] { showAbout(); });
}

// Looks up by object name among all children, so an unknown name gives null.
QAction *MDIForm1::action(const QString &name) const
{
    return findChild<QAction *>(name);
}

QToolButton *MDIForm1::toolbarButton(int button) const
{
    return toolbar_->button(button);
}

bool MDIForm1::toolbarButtonEnabled(int button) const
{
    return actions_.toolbar()[size_t(button)]->isEnabled();
}

QLineEdit *MDIForm1::searchBox() const
{
    return toolbar_->searchBox();
}

void MDIForm1::copyCommand()
{
    // Paste is enabled according to the result of the copy command.
    actions_.paste->setEnabled(kestrane::copyCommand(*ctx_, *this, clipboard_));
}

// Recomputes the button states from the mode and the current inputs through toolbarState. Button 0
// is skipped by the loop and keeps its state.
void MDIForm1::updateToolbar(int mode)
{
    toolbarMode_ = mode;
    const auto buttons = actions_.toolbar();
    ToolbarInputs inputs;
    inputs.noteDirty = state_.noteDirty;
    inputs.clipboardHasText = !clipboard_.text().empty();
    inputs.searchBoxEmpty = searchBox()->text().isEmpty();
    // The print button's current state is fed back in as an input to toolbarState.
    inputs.printEnabledBefore = buttons[PrintButton]->isEnabled();
    inputs.searchAvailable = true;
    const ToolbarState toolbar = toolbarState(mode, inputs);
    for (int i = 1; i < TOOLBAR_BUTTONS; ++i)
        buttons[size_t(i)]->setEnabled(toolbar.enabled[size_t(i)]);
    // The menu's delete differs from the button's only in not asking first.
    actions_.deleteNote->setEnabled(toolbar.enabled[DeleteButton]);
    toolbar_->setSearchEnabled(toolbar.searchEnabled);
    actions_.search->setEnabled(toolbar.searchEnabled);
    actions_.resetSearch->setEnabled(toolbar.searchEnabled);
    // The reset button's picture follows whether toolbarState enables it.
    setResetSearchActive(toolbar.enabled[ResetSearchButton]);
}

void MDIForm1::setSaveButtonEnabled(bool enabled)
{
    actions_.saveNote->setEnabled(enabled);
}

void MDIForm1::setResetSearchEnabled(bool enabled)
{
    actions_.resetSearchButton->setEnabled(enabled);
}

void MDIForm1::setResetSearchActive(bool active)
{
    // The picture the usable button shows; a disabled button shows its disabled picture.
    QIcon icon(picturePath("toolbar", active ? "reset" : "reset-disabled"));
    // Qt draws the Disabled-mode file whenever the action is disabled, whatever active says.
    icon.addFile(picturePath("toolbar", "reset-disabled"), {}, QIcon::Disabled);
    actions_.resetSearchButton->setIcon(icon);
}

std::string MDIForm1::searchText() const
{
    return toStored(searchBox()->text());
}

void MDIForm1::setSearchText(const std::string &text)
{
    searchBox()->setText(fromStored(text));
}

void MDIForm1::setCaption(const std::string &caption)
{
    setWindowTitle(fromStored(caption));
}

void MDIForm1::setNotesPanel(const std::string &text)
{
    // A new message ends any status tip, so notesPanelText returns this text from now on.
    tipShown_ = false;
    panels_[0]->setText(fromStored(text));
}

std::string MDIForm1::notesPanelText() const
{
    // While a tip covers the panel, the message underneath is reported instead of the tip.
    return toStored(tipShown_ ? coveredMessage_ : panels_[0]->text());
}

void MDIForm1::setRecordsPanel(const std::string &text)
{
    panels_[1]->setText(fromStored(text));
}

void MDIForm1::setBusy(bool busy)
{
    busyPointer_.set(busy);
}

void MDIForm1::setVisible(bool visible)
{
    QMainWindow::setVisible(visible);
}

void MDIForm1::minimise()
{
    showMinimized();
}

void MDIForm1::hideModuleWindows()
{
    // Leaving a module window by any path (a note or a match chosen, a filter) gives the
    // frame back the note window's bars, menus and toolbar.
    if (state_.selectedModule != NotepadModule || calculator_->isVisible()
        || categoryManager_->isVisible() || options_->isVisible() || addNotes_->isVisible())
        showModule(NotepadModule, false);
}

// target is TitleTarget, BodyTarget, SearchTarget or LinkTarget; any other value gives an empty
// string.
std::string MDIForm1::selectedText(int target) const
{
    switch (target) {
    case TitleTarget:
        return toStored(editor_->titleBox()->selectedText());
    case BodyTarget: {
        // Body text gets its U+2029 breaks turned into newlines and then CRLF ends, matching
        // body().
        QString selected = editor_->bodyBox()->textCursor().selectedText();
        selected.replace(QChar::ParagraphSeparator, '\n');
        return withCrLf(toStored(selected));
    }
    case SearchTarget:
        return toStored(searchBox()->selectedText());
    case LinkTarget:
        // The link text comes from the app state, not from any widget.
        return state_.linkText;
    default:
        return {};
    }
}

void MDIForm1::replaceSelection(int target, const std::string &text)
{
    // Stored CRLF ends become newlines before insertion, the reverse of selectedText. insert and
    // insertPlainText replace the current selection.
    QString plain = fromStored(text);
    plain.replace("\r\n", "\n");
    switch (target) {
    case TitleTarget:
        editor_->titleBox()->insert(plain);
        break;
    case BodyTarget:
        editor_->bodyBox()->insertPlainText(plain);
        break;
    case SearchTarget:
        searchBox()->insert(plain);
        break;
    default:
        break;
    }
}

// Body lengths come from BodyBox's stored measures; the title and search box count QString
// characters.
int MDIForm1::textLength(int target) const
{
    switch (target) {
    case TitleTarget:
        return int(editor_->titleBox()->text().size());
    case BodyTarget:
        return editor_->bodyBox()->storedLength();
    case SearchTarget:
        return int(searchBox()->text().size());
    default:
        return 0;
    }
}

int MDIForm1::selectionLength(int target) const
{
    switch (target) {
    case TitleTarget:
        return int(editor_->titleBox()->selectedText().size());
    case BodyTarget:
        return editor_->bodyBox()->storedSelectionLength();
    case SearchTarget:
        return int(searchBox()->selectedText().size());
    default:
        return 0;
    }
}

bool MDIForm1::isMaximised() const
{
    return isMaximized();
}

// The size stored at exit is the one start-up gives back: the window's own, without the
// title bar and border the window manager adds.
double MDIForm1::widthTwips() const
{
    return pixelsToTwips(width());
}

double MDIForm1::heightTwips() const
{
    return pixelsToTwips(height());
}

int MDIForm1::outerWidthTwips() const
{
    // The outer width includes the window manager's frame, unlike widthTwips; the client layout
    // uses it.
    return pixelsToTwips(frameGeometry().width());
}

void MDIForm1::maximise()
{
    setWindowState(windowState() | Qt::WindowMaximized);
}

void MDIForm1::setNormalSize(int widthTwips, int heightTwips)
{
    // The window is un-maximised before the resize so the new size takes effect.
    setWindowState(windowState() & ~Qt::WindowMaximized);
    resize(twipsSize(widthTwips, heightTwips));
    // The frame opens centred on the screen.
    if (!isVisible() && screen())
        move(screen()->availableGeometry().center() - rect().center());
}

// Reads the client's size in twips and places the navigator first, because its width n places
// every module window. The preview and the status bar are laid out after it.
void MDIForm1::layoutClient()
{
    const int h = pixelsToTwips(client_->height());
    const int w = pixelsToTwips(client_->width());
    const int outer = outerWidthTwips();
    const int n = navigatorWidth(w);
    navigator_->setGeometry(0, 0, twipsToPixels(n), twipsToPixels(h));
    navigator_->setFrameWidth(outer);
    calculator_->placeAfterFrameResize(n, outer);
    categoryManager_->placeCategoryManager(n, outer);
    options_->placeOptions(moduleWindowLeft(n, outer, false), 0);
    addNotes_->placeAddNotes(moduleWindowLeft(n, outer, false));
    editor_->layoutPreview();
    rebuildStatusBar(w, false);
}

void MDIForm1::placeRightOfNavigator(int noteLeft, int noteWidth, int noteHeight)
{
    // A negative width is clamped to 0, and the note window always starts at the client's top.
    editor_->setGeometry(twipsRect(noteLeft, 0, std::max(0, noteWidth), noteHeight));
}

void MDIForm1::rebuildStatusBar(int widthTwips, bool atStartUp)
{
    // The messages panel is cleared on every relayout, not only at start-up.
    panels_[0]->clear();
    panels_[1]->setText(
        atStartUp ? QString() : fromStored(ctx_ ? recordsPanelText(ctx_->library) : std::string()));
    fitStatusPanels(widthTwips, atStartUp);
}

// The panels' widths for the frame's width, measured with the panels' font.
void MDIForm1::fitStatusPanels(int widthTwips, bool atStartUp)
{
    const std::array<int, 4> widths = statusPanelWidths(widthTwips, atStartUp);
    // The clock text is set first, so the date and time size hints measure real text.
    showClock();
    std::array<int, 4> pixels {};
    for (int i = 2; i < 4; ++i) {
        // The date and the time are never cut short on a narrow frame.
        const int least = panels_[size_t(i)]->sizeHint().width();
        pixels[size_t(i)] = std::max(least, twipsToPixels(widths[size_t(i)]));
    }
    // The count takes what its largest text needs, and the messages panel all the rest:
    // its texts are the longest, and no panel is drawn over its neighbour.
    const QMargins margins = panels_[1]->contentsMargins();
    // The count panel's width is measured on a fixed sample text, plus margins and frame on both
    // sides.
    pixels[1] = panels_[1]->fontMetrics().horizontalAdvance(" 32766 Records") + margins.left()
        + margins.right() + 2 * panels_[1]->frameWidth();
    const QLayout *row = statusBar()->layout();
    // Four spacings are counted between and around the panels, plus the row's side margins.
    const int spacing = row
        ? row->spacing() * 4 + row->contentsMargins().left() + row->contentsMargins().right()
        : 0;
    // For example, a 1000-pixel window with 30 pixels of spacing and count, date and time panels
    // of 120, 80 and 50 pixels leaves 720 for messages. A negative result becomes 0.
    const int room = width() - spacing - pixels[1] - pixels[2] - pixels[3];
    pixels[0] = std::max(0, room);
    for (int i = 0; i < 4; ++i)
        panels_[size_t(i)]->setFixedWidth(pixels[size_t(i)]);
}

void MDIForm1::showClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    // The date uses the locale's short format.
    panels_[2]->setText(locale.toString(now.date(), QLocale::ShortFormat));
    // Hours and minutes: seconds would take room the messages panel needs.
    QString time = locale.timeFormat(QLocale::ShortFormat);
    // Only a literal ":ss" is removed from the format, so a locale that writes seconds another way
    // keeps them.
    time.remove(QLatin1String(":ss"));
    panels_[3]->setText(locale.toString(now.time(), time));
}

void MDIForm1::pointerAtRest()
{
    toolbar_->pointerAtRest();
}

void MDIForm1::switchModule(int module)
{
    showModule(module, true);
}

// Shows module i; refresh lists the category manager's categories and notes afresh.
void MDIForm1::showModule(int module, bool refresh)
{
    // Nothing is switched before attach.
    if (!ctx_)
        return;
    // The messages panel speaks of the module on screen: what the last one said goes.
    if (module != state_.selectedModule)
        setNotesPanel("");
    // chooseModule decides which windows show and the toolbar mode; the add-notes window is hidden
    // by every switch.
    const ModuleSwitch shown = chooseModule(state_, module);
    addNotes_->hide();
    navigator_->showModuleBars();
    editor_->setVisible(shown.noteWindow);
    if (shown.categoryManager) {
        // With refresh, the category manager is reopened and relisted; without it, it is only
        // shown again.
        if (refresh)
            categoryManager_->openCategoryManager();
        else
            categoryManager_->show();
        categoryManager_->raise();
    } else {
        categoryManager_->hide();
    }
    if (shown.calculator) {
        calculator_->openCalculator();
        calculator_->raise();
    } else {
        calculator_->hide();
    }
    showModuleWindow(options_, shown.options);
    showModuleMenus(module);
    updateToolbar(shown.toolbarMode);
}

void MDIForm1::showModuleMenus(int module)
{
    // A module window's own "File" menu stands in for the frame's menus while it shows.
    const bool ownMenu = module != NotepadModule;
    for (QAction *menu : frameMenus_)
        menu->setVisible(!ownMenu);
    // At most one module menu shows, and none for the note window.
    calculatorMenu_->setVisible(module == CalculatorModule);
    categoryMenu_->setVisible(module == CategoryModule);
    optionsMenu_->setVisible(module == OptionsModule);
    // The add-notes menu is always hidden here; only showAddNotes shows it.
    addNotesMenu_->setVisible(false);
}

// Shows the add-notes window in place of every other module window and swaps the whole menu bar
// for its File menu; the toolbar mode is left as it was.
void MDIForm1::showAddNotes()
{
    for (QWidget *window :
         { static_cast<QWidget *>(editor_), static_cast<QWidget *>(calculator_),
           static_cast<QWidget *>(categoryManager_), static_cast<QWidget *>(options_) })
        window->hide();
    showModuleWindow(addNotes_, true);
    for (QAction *menu : frameMenus_)
        menu->setVisible(false);
    for (QAction *menu : { calculatorMenu_, categoryMenu_, optionsMenu_ })
        menu->setVisible(false);
    addNotesMenu_->setVisible(true);
}

void MDIForm1::showModuleWindow(QWidget *window, bool shown)
{
    window->setVisible(shown);
    if (shown)
        window->raise();
}

void MDIForm1::showLibraryNameDialog(bool forImport)
{
    // The library-name step is prepared before the dialog opens.
    prepareLibraryName(*ctx_, forImport);
    libname_->showDialog();
}

void MDIForm1::showAbout()
{
    about_->showDialog();
}

void MDIForm1::closeEvent(QCloseEvent *event)
{
    // Closing is refused when shutDown returns false, and the non-modal dialogs close only after
    // it agrees.
    if (ctx_ && !shutDown(*ctx_, settings_, *this)) {
        event->ignore();
        return;
    }
    libname_->close();
    about_->close();
    event->accept();
}

bool MDIForm1::event(QEvent *event)
{
    // Status tips go to the messages panel: the bar's own message would hide all four.
    if (event->type() == QEvent::StatusTip) {
        showStatusTip(static_cast<QStatusTipEvent *>(event)->tip());
        return true;
    }
    // Back at the front, the window shows what the library file holds now. The look waits
    // for the event loop, so it never runs inside an operation that showed a message box.
    if (event->type() == QEvent::WindowActivate && ctx_)
        QTimer::singleShot(0, this, [this] {
            // The check is skipped while a modal dialog is open.
            if (!QApplication::activeModalWidget())
                reloadIfChanged(*ctx_);
        });
    return QMainWindow::event(event);
}

// An empty tip restores the message it covered. A run of tips keeps the first covered message,
// because coveredMessage_ is saved only when no tip is already shown.
void MDIForm1::showStatusTip(const QString &tip)
{
    QLabel *panel = panels_[0];
    if (!tip.isEmpty()) {
        if (!tipShown_)
            coveredMessage_ = panel->text();
        tipShown_ = true;
        panel->setText(tip);
    } else if (tipShown_) {
        tipShown_ = false;
        panel->setText(coveredMessage_);
    }
}

bool MDIForm1::eventFilter(QObject *watched, QEvent *event)
{
    // Shows that happen before attach builds appearance_ apply nothing.
    if (event->type() == QEvent::Show && appliedWhenOpened_.contains(watched) && appearance_) {
        // The category manager is opened once and afterwards only shown again.
        if (watched != categoryManager_ || !categoryManagerOpened_)
            applyAppearance(*appearance_);
        // The flag is set on the category manager's first show and never cleared.
        categoryManagerOpened_ = categoryManagerOpened_ || watched == categoryManager_;
    }
    if (watched == client_) {
        if (event->type() == QEvent::Resize)
            layoutClient();
        else if (event->type() == QEvent::MouseMove) {
            // Pointer moves over the bare client reset the toolbar's hover state, the note
            // window's tabs and the module bars.
            pointerAtRest();
            editor_->showTabsAtRest();
            navigator_->showModuleBars();
        }
    }
    // Every event, handled here or not, is still passed on to the base filter.
    return QMainWindow::eventFilter(watched, event);
}

} // namespace kestrane
