#include "shell/ui/MDIForm1.h"

#include "BuildInfo.h"

#include "calculator/ui/CalcPad.h"
#include "categories/ui/CategoryMgr.h"
#include "formats/Cp1252.h"
#include "platform/Cp1252Text.h"
#include "platform/Twips.h"
#include "search/Search.h"
#include "shell/HelpMenu.h"
#include "shell/Layout.h"
#include "shell/ModuleBars.h"
#include "shell/Navigator.h"
#include "shell/OpenLibrary.h"
#include "shell/ui/About.h"
#include "shell/ui/F1.h"
#include "shell/ui/Jotlets.h"
#include "shell/ui/Libname.h"
#include "shell/ui/MDIForm1Pictures.h"
#include "store/Library.h"
#include "store/Notes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace kestrane {
namespace {

const char *const kButtonPictures[TOOLBAR_BUTTONS]
    = { "open", "save", "add", "delete", "copy", "paste", "reset", "print" };

// Printing arrives with its own module; until then its button and menu item stay off.
constexpr bool kPrintingBuilt = false;

QFrame *verticalLine(QWidget *parent, int left, const QColor &colour)
{
    QFrame *line = filledFrame(parent, colour, QColor());
    line->setGeometry(twipsToPixels(left), twipsToPixels(SEPARATOR_TOP), 1,
                      twipsToPixels(SEPARATOR_BOTTOM - SEPARATOR_TOP));
    return line;
}

} // namespace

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
    auto *toolbar = new PictureControl(central);
    toolbar->setPicture(picturePath("toolbar", "background"));
    toolbar->setFixedHeight(twipsToPixels(TOOLBAR_HEIGHT));
    toolbar->setObjectName("Toolbar1");
    column->addWidget(toolbar);
    client_ = new QWidget(central);
    client_->setObjectName("client");
    client_->setAutoFillBackground(true);
    QPalette clientPalette = client_->palette();
    clientPalette.setColor(QPalette::Window, palette().color(QPalette::Highlight));
    client_->setPalette(clientPalette);
    client_->setMouseTracking(true);
    client_->installEventFilter(this);
    column->addWidget(client_, 1);
    setCentralWidget(central);

    navigator_ = new F1(client_);
    navigator_->hide();
    editor_ = new Jotlets(client_);
    editor_->hide();
    calculator_ = new CalcPad(state_, client_);
    calculator_->hide();
    categoryManager_ = new CategoryMgr(client_);
    categoryManager_->hide();
    libname_ = new Libname(this);
    about_ = new About(this);

    buildToolbar(toolbar);
    buildStatusBar();
    buildMenus();

    connect(navigator_, &F1::layoutChanged, this, &MDIForm1::placeRightOfNavigator);
    connect(navigator_, &F1::moduleChosen, this, &MDIForm1::switchModule);
    connect(navigator_, &F1::pointerAtRest, this, &MDIForm1::pointerAtRest);
    connect(navigator_, &F1::categoryClicked, this, [this](const std::string &name) {
        if (ctx_)
            chooseCategory(*ctx_, name);
    });
    connect(editor_, &Jotlets::pointerAtRest, this, &MDIForm1::pointerAtRest);
    connect(editor_, &Jotlets::copyAvailable, this,
            [this](bool available) { setButton(CopyButton, available); });
    connect(calculator_, &CalcPad::closed, this, [this] { switchModule(NotepadModule); });
    connect(categoryManager_, &CategoryMgr::closed, this, [this] { switchModule(NotepadModule); });
    connect(categoryManager_, &CategoryMgr::notesReloaded, this,
            [this] { showModule(CategoryModule, false); });
    // The appearance options are not part of the program yet and cannot be chosen.
    navigator_->setModuleAvailable(OptionsModule, false);
}

MDIForm1::~MDIForm1() = default;

void MDIForm1::attach(Context &ctx)
{
    ctx_ = &ctx;
    navigator_->attach(ctx);
    editor_->attach(ctx, clipboard_);
    categoryManager_->attach(ctx);
    libname_->attach(ctx);
    about_->attach(ctx);
    updateToolbar(0);
}

void MDIForm1::buildToolbar(QWidget *panel)
{
    panel->installEventFilter(this);
    hoverFrame_ = filledFrame(panel, QColor(249, 218, 74), Qt::gray);
    hoverFrame_->setObjectName("Shape1");
    hoverFrame_->setGeometry(0, twipsToPixels(HOVER_FRAME_TOP), twipsToPixels(HOVER_FRAME_SIZE),
                             twipsToPixels(HOVER_FRAME_SIZE));
    hoverFrame_->hide();

    const ToolbarPlacement placement = toolbarPlacement();
    for (int s = 0; s < TOOLBAR_SEPARATORS; ++s) {
        const int x = placement.separatorLeft[size_t(s)];
        verticalLine(panel, x, QColor(128, 128, 128));
        verticalLine(panel, x + placement.whiteLineOffset[size_t(s)], Qt::white);
    }
    for (int i = 0; i < TOOLBAR_BUTTONS; ++i) {
        auto *button = new PictureControl(panel);
        button->setObjectName(QString("Image1_%1").arg(i));
        button->setGeometry(twipsRect(placement.buttonLeft[size_t(i)], TOOLBAR_BUTTON_TOP,
                                      TOOLBAR_BUTTON_SIZE, TOOLBAR_BUTTON_SIZE));
        button->setToolTip(QString::fromStdString(toolbarTooltip(i)));
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &PictureControl::clicked, this, [this, i] {
            if (enabled_[size_t(i)])
                runToolbarButton(i);
        });
        connect(button, &PictureControl::entered, this, [this, i] { hoverButton(i); });
        buttons_[size_t(i)] = button;
    }
    setButton(OpenButton, true);

    searchLabel_ = new QLabel("Search", panel);
    searchLabel_->setObjectName("Label2");
    searchLabel_->setToolTip("Click to Search");
    searchLabel_->move(twipsPoint(3555, 165));
    searchLabel_->setCursor(Qt::PointingHandCursor);
    searchLabel_->installEventFilter(this);
    searchBox_ = new QLineEdit(panel);
    searchBox_->setGeometry(twipsRect(4240, 130, 1800, 290));
    searchBox_->installEventFilter(this);
    connect(searchBox_, &QLineEdit::returnPressed, this, [this] {
        if (ctx_)
            searchFromEnter(*ctx_);
    });
}

void MDIForm1::buildStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setSizeGripEnabled(false);
    const char *const keys[4] = { "Notes", "Records", "Date", "Time" };
    for (int i = 0; i < 4; ++i) {
        auto *panel = new QLabel(bar);
        panel->setObjectName(keys[i]);
        panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        panel->setContentsMargins(4, 0, 4, 0);
        bar->addWidget(panel);
        panels_[size_t(i)] = panel;
    }
    auto *clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &MDIForm1::showClock);
    clock->start(1000);
    rebuildStatusBar(int(widthTwips()), true);
}

QAction *MDIForm1::addItem(QMenu *menu, const QString &name, const QString &caption,
                           std::function<void()> command, const QKeySequence &shortcut)
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(name);
    item->setShortcut(shortcut);
    connect(item, &QAction::triggered, this, [this, command] {
        if (ctx_)
            command();
    });
    return item;
}

QAction *MDIForm1::addUnbuiltItem(QMenu *menu, const QString &caption, const QKeySequence &shortcut)
{
    QAction *item = menu->addAction(caption);
    item->setShortcut(shortcut);
    item->setEnabled(false);
    return item;
}

void MDIForm1::buildMenus()
{
    QMenu *file = menuBar()->addMenu("&File");
    addItem(file, "newFile", "&New File", [this] { showNewLibraryDialog(); });
    addItem(
        file, "openFile", "&Open File", [this] { openLibraryDialog(*ctx_); }, QKeySequence::Open);
    addItem(file, "saveFileAs", "&Save File As", [this] { saveLibraryAs(*ctx_); });
    file->addSeparator();
    addUnbuiltItem(file, "&Add Notes From Another Kestrane File");
    file->addSeparator();
    QMenu *import = file->addMenu("&Import");
    addUnbuiltItem(import, "&Paste Copied Text");
    addUnbuiltItem(import, "&Import Tab Delimited File");
    QMenu *exportMenu = file->addMenu("&Export");
    addUnbuiltItem(exportMenu, "&Export Tab Delimited File");
    // Importing and exporting are not part of the program yet.
    import->menuAction()->setEnabled(false);
    exportMenu->menuAction()->setEnabled(false);
    file->addSeparator();
    addUnbuiltItem(file, "&Print Current Record", QKeySequence::Print);
    file->addSeparator();
    addItem(
        file, "exit", "E&xit", [this] { close(); }, QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu *edit = menuBar()->addMenu("&Edit");
    addItem(edit, "categoryManager", "&Category Manager", [this] { switchModule(CategoryModule); });
    edit->addSeparator();
    addItem(
        edit, "addNote", "&Add Note", [this] { addNote(*ctx_); }, QKeySequence::New);
    addItem(
        edit, "saveNote", "&Save Note", [this] { saveShownNote(*ctx_); }, QKeySequence::Save);
    addItem(edit, "deleteNote", "&Delete Note", [this] { deleteShownNote(*ctx_, false); });
    edit->addSeparator();
    addItem(edit, "copy", "&Copy", [this] { copyCommand(); });
    addItem(edit, "paste", "&Paste", [this] { pasteClipboard(*ctx_, *this, clipboard_); });
    edit->addSeparator();
    addItem(edit, "search", "&Search", [this] { searchFromMenu(*ctx_); });
    addItem(edit, "resetSearch", "&Reset Search", [this] { resetSearch(*ctx_); });

    QMenu *security = menuBar()->addMenu("&Security");
    addUnbuiltItem(security, "&Set Password");

    QMenu *options = menuBar()->addMenu("&Options");
    addItem(options, "calculator", "&Calculator", [this] {
        // From the menu the calculator is placed afresh, level with the navigator's top.
        const int navigator = navigatorWidth(pixelsToTwips(client_->width()));
        calculator_->placeCalculator(0, navigator, int(widthTwips()));
        switchModule(CalculatorModule);
    });
    options->addSeparator();
    addItem(options, "defaultStartupSize", "&Default Startup Size",
            [this] { defaultStartupSize(*this); });
    addUnbuiltItem(options, "&Change Appearance");

    QMenu *help = menuBar()->addMenu("&Help");
    addItem(
        help, "helpPage", "&Help With Kestrane", [this] { openHelpPage(*ctx_, HelpPage::Start); },
        QKeySequence::HelpContents);
    addItem(help, "openExample", "&Open Example File", [this] { openExampleLibrary(*ctx_); });
    help->addSeparator();
    addItem(help, "checkUpdates", "&Check for Updates", [this] { checkForUpdates(*ctx_); });
    help->addSeparator();
    addItem(help, "uninstall", "&Uninstall Instructions",
            [this] { openHelpPage(*ctx_, HelpPage::Uninstall); });
    addItem(help, "licence", "&View License Agreement",
            [this] { openHelpPage(*ctx_, HelpPage::Licence); });
    addItem(help, "homePage", "&Kestrane on the Web", [this] { openHomePage(); });
    help->addSeparator();
    addItem(help, "about", "&About Kestrane", [this] { showAbout(); });

    frameMenus_ = menuBar()->actions();
    calculatorMenu_ = menuBar()->addMenu(calculator_->fileMenu());
    calculatorMenu_->setVisible(false);
    categoryMenu_ = menuBar()->addMenu(categoryManager_->fileMenu());
    categoryMenu_->setVisible(false);

    auto *findAction = new QAction(this);
    findAction->setObjectName("focusSearch");
    findAction->setShortcut(QKeySequence::Find);
    connect(findAction, &QAction::triggered, this, [this] {
        if (searchBox_->isEnabled()) {
            searchBox_->setFocus();
            searchBox_->selectAll();
        }
    });
    addAction(findAction);
}

QAction *MDIForm1::action(const QString &name) const
{
    return findChild<QAction *>(name);
}

void MDIForm1::setButton(int button, bool enabled)
{
    enabled_[size_t(button)] = enabled;
    const QString name = kButtonPictures[button];
    buttons_[size_t(button)]->setPicture(
        picturePath("toolbar", enabled || button == OpenButton ? name : name + "-disabled"));
    buttons_[size_t(button)]->setCursor(enabled ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

bool MDIForm1::toolbarButtonEnabled(int button) const
{
    return enabled_[size_t(button)];
}

void MDIForm1::runToolbarButton(int button)
{
    if (!ctx_)
        return;
    switch (button) {
    case OpenButton:
        openLibraryDialog(*ctx_);
        break;
    case SaveButton:
        saveShownNote(*ctx_);
        break;
    case AddButton:
        addNote(*ctx_);
        break;
    case DeleteButton:
        deleteShownNote(*ctx_, true);
        break;
    case CopyButton:
        copyCommand();
        break;
    case PasteButton:
        pasteClipboard(*ctx_, *this, clipboard_);
        break;
    case ResetSearchButton:
        resetSearchFromButton(*ctx_);
        break;
    default:
        break;
    }
}

void MDIForm1::copyCommand()
{
    setButton(PasteButton, copySelection(state_, *this, clipboard_));
    if (stayOnTop())
        ctx_->windowOrder.makeTopmost(AppWindow::Frame);
}

bool MDIForm1::stayOnTop() const
{
    return state_.stayOnTop == 1;
}

void MDIForm1::updateToolbar(int mode)
{
    ToolbarInputs inputs;
    inputs.noteDirty = state_.noteDirty;
    inputs.clipboardHasText = !clipboard_.text().empty();
    inputs.searchBoxEmpty = searchBox_->text().isEmpty();
    inputs.printAvailable = kPrintingBuilt;
    inputs.printEnabledBefore = enabled_[PrintButton];
    inputs.searchAvailable = true;
    const ToolbarState toolbar = toolbarState(mode, inputs);
    for (int i = 1; i < TOOLBAR_BUTTONS; ++i)
        setButton(i, toolbar.enabled[size_t(i)]);
    searchLabel_->setEnabled(toolbar.searchEnabled);
    searchBox_->setEnabled(toolbar.searchEnabled);
    for (const char *name : { "search", "resetSearch" })
        action(name)->setEnabled(toolbar.searchEnabled);
}

void MDIForm1::setSaveButtonEnabled(bool enabled)
{
    setButton(SaveButton, enabled);
}

void MDIForm1::setResetSearchEnabled(bool enabled)
{
    setButton(ResetSearchButton, enabled);
}

void MDIForm1::setResetSearchActive(bool active)
{
    buttons_[ResetSearchButton]->setPicture(
        picturePath("toolbar", active ? "reset" : "reset-disabled"));
}

std::string MDIForm1::searchText() const
{
    return toCp1252(searchBox_->text());
}

void MDIForm1::setSearchText(const std::string &text)
{
    searchBox_->setText(fromCp1252(text));
}

void MDIForm1::setCaption(const std::string &caption)
{
    setWindowTitle(fromCp1252(caption));
}

void MDIForm1::setNotesPanel(const std::string &text)
{
    // A message longer than its panel reads whole in the panel's tooltip.
    panels_[0]->setText(fromCp1252(text));
    panels_[0]->setToolTip(panels_[0]->text());
}

void MDIForm1::setRecordsPanel(const std::string &text)
{
    panels_[1]->setText(fromCp1252(text));
}

void MDIForm1::setBusy(bool busy)
{
    busyPointer_.set(busy);
}

void MDIForm1::setVisible(bool visible)
{
    QMainWindow::setVisible(visible);
}

void MDIForm1::hideModuleWindows()
{
    calculator_->hide();
    // The category manager goes too: it would otherwise stand over the chosen note.
    categoryManager_->hide();
    showModuleMenus(NotepadModule);
}

void MDIForm1::askLibraryPassword(const std::string &fileTitle)
{
    ctx_->prompter.ask("The library \"" + utf8ToCp1252(fileTitle)
                           + "\" is protected by a password, and this version of Kestrane "
                             "cannot unlock protected libraries. The temporary library is "
                             "opened instead.",
                       "Protected Library", Buttons::Ok);
    openTempLibrary(*ctx_);
    showLibraryWindows(*ctx_);
}

std::string MDIForm1::selectedText(int target) const
{
    switch (target) {
    case TitleTarget:
        return toCp1252(editor_->titleBox()->selectedText());
    case BodyTarget: {
        QString selected = editor_->bodyBox()->textCursor().selectedText();
        selected.replace(QChar::ParagraphSeparator, '\n');
        return withCrLf(toCp1252(selected));
    }
    case SearchTarget:
        return toCp1252(searchBox_->selectedText());
    default:
        return {};
    }
}

void MDIForm1::replaceSelection(int target, const std::string &text)
{
    QString plain = fromCp1252(text);
    plain.replace("\r\n", "\n");
    switch (target) {
    case TitleTarget:
        editor_->titleBox()->insert(plain);
        break;
    case BodyTarget:
        editor_->bodyBox()->insertPlainText(plain);
        break;
    case SearchTarget:
        searchBox_->insert(plain);
        break;
    default:
        break;
    }
}

int MDIForm1::textLength(int target) const
{
    switch (target) {
    case TitleTarget:
        return int(editor_->titleBox()->text().size());
    case BodyTarget:
        return editor_->bodyBox()->storedLength();
    case SearchTarget:
        return int(searchBox_->text().size());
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
        return int(searchBox_->selectedText().size());
    default:
        return 0;
    }
}

bool MDIForm1::isMaximised() const
{
    return isMaximized();
}

double MDIForm1::widthTwips() const
{
    return pixelsToTwips(frameGeometry().width());
}

double MDIForm1::heightTwips() const
{
    return pixelsToTwips(frameGeometry().height());
}

void MDIForm1::maximise()
{
    setWindowState(windowState() | Qt::WindowMaximized);
}

void MDIForm1::setNormalSize(int widthTwips, int heightTwips)
{
    setWindowState(windowState() & ~Qt::WindowMaximized);
    resize(twipsSize(widthTwips, heightTwips));
    // The frame opens centred on the screen.
    if (!isVisible() && screen())
        move(screen()->availableGeometry().center() - rect().center());
}

void MDIForm1::layoutClient()
{
    const int h = pixelsToTwips(client_->height());
    const int w = pixelsToTwips(client_->width());
    const int outer = int(widthTwips());
    const int n = navigatorWidth(w);
    navigator_->setGeometry(0, 0, twipsToPixels(n), twipsToPixels(h));
    navigator_->setFrameWidth(outer);
    calculator_->placeAfterFrameResize(n, outer);
    categoryManager_->placeCategoryManager(n, outer);
    editor_->layoutPreview();
    rebuildStatusBar(w, false);
}

void MDIForm1::placeRightOfNavigator(int noteLeft, int noteWidth, int noteHeight)
{
    editor_->setGeometry(twipsRect(noteLeft, 0, std::max(0, noteWidth), noteHeight));
}

void MDIForm1::rebuildStatusBar(int widthTwips, bool atStartUp)
{
    panels_[0]->clear();
    panels_[1]->setText(atStartUp ? QString() : fromCp1252(recordsPanelText(state_)));
    const std::array<int, 4> widths = statusPanelWidths(widthTwips, atStartUp);
    showClock();
    std::array<int, 4> pixels {};
    for (int i = 0; i < 4; ++i) {
        // The date and the time are never cut short on a narrow frame.
        const int least = i >= 2 ? panels_[size_t(i)]->sizeHint().width() : 0;
        pixels[size_t(i)] = std::max(least, twipsToPixels(widths[size_t(i)]));
    }
    // The shares fill the whole width; what the bar's spacing and the clock take beyond it
    // comes off the messages panel, so no panel is drawn over its neighbour.
    const QLayout *row = statusBar()->layout();
    const int spacing = row
        ? row->spacing() * 4 + row->contentsMargins().left() + row->contentsMargins().right()
        : 0;
    const int room = width() - spacing - pixels[1] - pixels[2] - pixels[3];
    pixels[0] = std::max(0, std::min(pixels[0], room));
    for (int i = 0; i < 4; ++i)
        panels_[size_t(i)]->setFixedWidth(pixels[size_t(i)]);
}

void MDIForm1::showClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    panels_[2]->setText(locale.toString(now.date(), QLocale::ShortFormat));
    panels_[3]->setText(locale.toString(now.time(), QLocale::ShortFormat));
}

void MDIForm1::hoverButton(int button)
{
    hoverFrame_->move(twipsToPixels(hoverFrameLeft(toolbarPlacement().buttonLeft[size_t(button)])),
                      hoverFrame_->y());
    hoverFrame_->resize(twipsToPixels(HOVER_FRAME_SIZE), hoverFrame_->height());
    hoverFrame_->show();
}

void MDIForm1::hoverSearchLabel()
{
    hoverFrame_->move(searchLabel_->x() - twipsToPixels(80), hoverFrame_->y());
    hoverFrame_->resize(twipsToPixels(700), hoverFrame_->height());
    hoverFrame_->show();
}

void MDIForm1::pointerAtRest()
{
    hoverFrame_->hide();
}

void MDIForm1::switchModule(int module)
{
    showModule(module, true);
}

// Shows module i; refresh lists the category manager's categories and notes afresh.
void MDIForm1::showModule(int module, bool refresh)
{
    if (!ctx_)
        return;
    state_.selectedModule = module;
    navigator_->showModuleBars();
    const ModuleSwitch shown = moduleSwitch(module);
    editor_->setVisible(shown.noteWindow);
    if (shown.categoryManager) {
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
    showModuleMenus(module);
    updateToolbar(shown.toolbarMode);
}

void MDIForm1::showModuleMenus(int module)
{
    // A module window's own "File" menu stands in for the frame's menus while it shows.
    const bool ownMenu = module == CalculatorModule || module == CategoryModule;
    for (QAction *menu : frameMenus_)
        menu->setVisible(!ownMenu);
    calculatorMenu_->setVisible(module == CalculatorModule);
    categoryMenu_->setVisible(module == CategoryModule);
}

void MDIForm1::showNewLibraryDialog()
{
    state_.importMode = false;
    libname_->showDialog();
}

void MDIForm1::showAbout()
{
    about_->showDialog();
}

void MDIForm1::openHomePage()
{
    ctx_->opener.openDocument(build::HOME_PAGE);
    showMinimized();
}

void MDIForm1::closeEvent(QCloseEvent *event)
{
    if (ctx_ && !shutDown(*ctx_, settings_, *this)) {
        event->ignore();
        return;
    }
    libname_->close();
    about_->close();
    event->accept();
}

bool MDIForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == client_) {
        if (event->type() == QEvent::Resize)
            layoutClient();
        else if (event->type() == QEvent::MouseMove) {
            pointerAtRest();
            editor_->showTabsAtRest();
            navigator_->showModuleBars();
        }
    } else if (watched == searchBox_) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress)
            state_.focusTarget = SearchTarget;
    } else if (watched == searchLabel_) {
        if (event->type() == QEvent::Enter && searchLabel_->isEnabled())
            hoverSearchLabel();
        else if (event->type() == QEvent::MouseButtonRelease && searchLabel_->isEnabled() && ctx_)
            searchFromLabel(*ctx_);
    } else if (event->type() == QEvent::MouseMove) {
        // The toolbar's background.
        pointerAtRest();
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace kestrane
