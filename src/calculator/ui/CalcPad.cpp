/*
 * Builds the calculator window from a table of key faces placed in twips, and drives its engine. A
 * key press or a typed character goes to the engine, then showEngine copies the engine's shown
 * text, memory label and history into the widgets. One event filter watches the keys, the keypad,
 * the hidden entry field and the history list. It moves a hover frame over the key under the
 * pointer, sends typed keys from the entry field and the list to the engine, and keeps right
 * clicks from changing the list's selection. Each action gives the focus back to the entry field.
 */
#include "calculator/ui/CalcPad.h"

#include "calculator/CalcKeys.h"
#include "calculator/CalcPlacement.h"
#include "platform/Fonts.h"
#include "platform/StoredQString.h"
#include "platform/Twips.h"
#include "state/Clipboard.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QToolButton>

namespace kestrane {
namespace {

// A key's place and size inside the keypad group, in twips, and its picture.
struct KeyFace
{
    int left;
    int top;
    int width;
    int height;
    const char *picture;
    const char *name;
    const char *tip;
};

constexpr int KEY_W = 495;
constexpr int KEY_H = 375;
constexpr int WIDE_W = 990;

// Row i is the key with index i. buildKeys names the button Image1_i, and pressKey passes i to
// pressCalcKey and compares it with PrintListKey, so the rows must stay in the order of the key
// numbering. The picture names a resource, ":/pictures/calc/<picture>.svg"; the name becomes the
// button's text and accessible name; an empty tip shows no tooltip.
constexpr KeyFace KEYS[CALC_KEY_COUNT] = {
    { 1440, 915, KEY_W, KEY_H, "7", "7", "" },
    { 1995, 915, KEY_W, KEY_H, "8", "8", "" },
    { 2565, 915, KEY_W, KEY_H, "9", "9", "" },
    { 1440, 1350, KEY_W, KEY_H, "4", "4", "" },
    { 1995, 1350, KEY_W, KEY_H, "5", "5", "" },
    { 2565, 1350, KEY_W, KEY_H, "6", "6", "" },
    { 1440, 1800, KEY_W, KEY_H, "1", "1", "" },
    { 1995, 1800, KEY_W, KEY_H, "2", "2", "" },
    { 2565, 1800, KEY_W, KEY_H, "3", "3", "" },
    { 1440, 2235, KEY_W, KEY_H, "0", "0", "" },
    { 1995, 2235, KEY_W, KEY_H, "point", "Point", "" },
    { 2565, 2235, KEY_W, KEY_H, "equals", "Equals", "" },
    { 3165, 915, KEY_W, KEY_H, "divide", "Divide", "" },
    { 3165, 1350, KEY_W, KEY_H, "multiply", "Multiply", "" },
    { 3165, 1800, KEY_W, KEY_H, "subtract", "Subtract", "" },
    { 3165, 2235, KEY_W, KEY_H, "add", "Add", "" },
    { 3165, 2670, KEY_W, KEY_H, "clear", "CE", "" },
    { 840, 915, KEY_W, KEY_H, "square", "Square", "" },
    { 840, 1350, KEY_W, KEY_H, "squareroot", "Square root", "" },
    { 840, 1800, KEY_W, KEY_H, "memoryclear", "M -", "" },
    { 840, 2235, KEY_W, KEY_H, "memorystore", "M +", "" },
    { 840, 2670, KEY_W, KEY_H, "memoryrecall", "MR", "" },
    { 840, 3135, WIDE_W, KEY_H, "copymemory", "Copy M+", "" },
    { 3840, 360, 525, 405, "transfer", "Transfer", "Paste number selected in listbox" },
    { 2685, 3135, WIDE_W, KEY_H, "copyresult", "Copy Result", "" },
    { 240, 5520, WIDE_W, KEY_H, "copyitem", "Copy Item", "" },
    { 1440, 5520, WIDE_W, KEY_H, "printlist", "Print List", "" },
    { 2640, 5520, WIDE_W, KEY_H, "reset", "Reset", "" },
    { 240, 915, KEY_W, KEY_H, "ln", "ln", "Natural Log" },
    { 240, 1350, KEY_W, KEY_H, "log", "log", "Log to base 10" },
    { 240, 1800, KEY_W, KEY_H, "exp", "Exp", "Antilog" },
    { 240, 2235, KEY_W, KEY_H, "reciprocal", "1/x", "Reciprical of X" },
    { 240, 2670, KEY_W, KEY_H, "factorial", "n!", "n factorial" },
    { 240, 3135, KEY_W, KEY_H, "int", "Int", "Display Integer" },
};

// KEYPAD_LEFT serves both the keypad's first geometry and placeEntryField, which puts it back at
// this x after each resize; ENTRY_TOP is the hidden entry field's top.
constexpr int KEYPAD_LEFT = 240;
constexpr int ENTRY_TOP = 3600;

// The %1 takes a colour name. The selector matches the hover frame's object name "Shape1", so the
// two must change together.
const char *HOVER_STYLE
    = "#Shape1 { border: 1px solid %1; border-radius: 4px; background: transparent; }";
const QColor HOVER_COLOUR(255, 0, 255);
// A key draws its picture alone: the hover frame is its only highlight.
const char *KEY_STYLE = "QToolButton { border: none; background: transparent; padding: 0px; }";
// The frame's colour while a key is down. The key's released signal puts HOVER_COLOUR back.
const QColor HOVER_PRESSED_COLOUR(255, 255, 255);

// The character a key press types: the key's text, or the control character of Enter,
// Esc and Backspace; 0 when the press types nothing.
char typedCharacter(const QKeyEvent *event)
{
    // Return and Enter both give '\r', so both keyboard keys act alike for the engine.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return '\r';
    case Qt::Key_Escape:
        return '\x1b';
    case Qt::Key_Backspace:
        return '\b';
    default:
        break;
    }
    const QString text = event->text();
    // Only a text of exactly one ASCII character counts: "é" or a two-character text gives 0. Tab
    // gives '\t', which takeTypedKey passes on.
    return text.size() == 1 && text.at(0).unicode() < 0x80 ? char(text.at(0).unicode()) : 0;
}

} // namespace

CalcPad::CalcPad(Clipboard &clipboard, QWidget *parent)
    : QWidget(parent)
    , clipboard_(clipboard)
{
    setObjectName("CalcPad");
    setWindowTitle("  Calculator");
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // The pointer over the background hides the hover frame.
    setMouseTracking(true);

    // placeEntryField, which resizeEvent calls, uses keypad_ and entryField_, so both are built
    // before the window is resized.
    buildKeypadGroup();
    resize(twipsSize(5000, 6645));
    buildLabels();
    buildHistoryList();
    // The frame is made before the keys, so it is raised again once they exist to draw above them.
    hoverFrame_ = new QFrame(keypad_);
    hoverFrame_->setObjectName("Shape1");
    // Clicks and pointer moves pass through the frame to the key beneath, so that key still gets
    // its Enter, Leave and presses.
    hoverFrame_->setAttribute(Qt::WA_TransparentForMouseEvents);
    hoverFrame_->setStyleSheet(QString(HOVER_STYLE).arg(HOVER_COLOUR.name()));
    hoverFrame_->resize(twipsSize(KEY_W - 36, KEY_H - 36));
    hoverFrame_->hide();
    buildKeys();
    hoverFrame_->raise();
    buildMenus();
    // The filter hides the frame when the pointer moves over the keypad's own background.
    keypad_->installEventFilter(this);
    showEngine();
    // The window starts hidden; openCalculator shows it.
    hide();
}

void CalcPad::buildKeypadGroup()
{
    // The entry field lies behind the keypad group: it is never seen but holds the focus.
    entryField_ = new QLineEdit(this);
    entryField_->setObjectName("CalcText1");
    // Read-only, so the field never edits its own text; every character reaches the engine through
    // takeTypedKey, which consumes it first.
    entryField_->setReadOnly(true);
    entryField_->resize(twipsSize(1095, 375));
    // setFocusProxy sends focus given to the window on to this field.
    entryField_->installEventFilter(this);
    setFocusProxy(entryField_);

    keypad_ = new QFrame(this);
    keypad_->setObjectName("Frame1");
    keypad_->setGeometry(twipsRect(KEYPAD_LEFT, 240, 4575, 6135));
    keypad_->setMouseTracking(true);
    keypad_->setStyleSheet("#Frame1 { border-image: url(:/pictures/calc/background.svg); }");
    keypad_->setFont(faceFont("Arial", 9.75));
    placeEntryField();
}

void CalcPad::buildLabels()
{
    display_ = new QLabel(keypad_);
    display_->setObjectName("Label70");
    display_->setGeometry(twipsRect(270, 405, 3375, 330));
    display_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    display_->setFont(faceFont("Arial", 11.25));
    display_->setStyleSheet(
        "#Label70 { background: white; color: black; border: 1px solid #7d8896; }");

    memoryLabel_ = new QLabel(keypad_);
    memoryLabel_->setObjectName("Label1");
    memoryLabel_->setGeometry(twipsRect(1455, 2730, 1605, 255));
    memoryLabel_->setAlignment(Qt::AlignCenter);
    memoryLabel_->setStyleSheet(
        "#Label1 { background: white; color: black; border: 1px solid #7d8896; }");
}

void CalcPad::buildHistoryList()
{
    history_ = new QListWidget(keypad_);
    history_->setObjectName("List1");
    history_->setGeometry(twipsRect(270, 3840, 3375, 1500));
    // Fixed-width, so that the history's columns line up.
    history_->setFont(faceFont("Courier New", 8.25));
    history_->setStyleSheet("#List1 { background: white; color: black; }");
    history_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The viewport gets the mouse presses, filtered for the right button; the list itself gets the
    // key presses.
    history_->viewport()->installEventFilter(this);
    history_->installEventFilter(this);
    // The engine learns the picked line here; the row is -1 when no line is current.
    // syncHistoryList blocks this signal while it clears the list.
    connect(history_, &QListWidget::currentRowChanged, this,
            [this](int row) { engine_.pickLine(row); });
    // popup_ is only built later in buildMenus, but this lambda runs only on a request, after
    // construction.
    connect(history_, &QListWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { popup_->popup(history_->viewport()->mapToGlobal(at)); });
}

void CalcPad::buildKeys()
{
    for (int i = 0; i < CALC_KEY_COUNT; ++i) {
        const KeyFace &face = KEYS[i];
        auto *key = new QToolButton(keypad_);
        key->setObjectName(QString("Image1_%1").arg(i));
        key->setGeometry(twipsRect(face.left, face.top, face.width, face.height));
        key->setIcon(QIcon(QString(":/pictures/calc/%1.svg").arg(face.picture)));
        key->setIconSize(key->size());
        key->setText(face.name);
        // Only the picture shows; the text set above remains for accessibility.
        key->setToolButtonStyle(Qt::ToolButtonIconOnly);
        key->setAccessibleName(face.name);
        key->setToolTip(face.tip);
        key->setStyleSheet(KEY_STYLE);
        key->setCursor(Qt::PointingHandCursor);
        // Typing goes on reaching the entry field, whichever key was clicked.
        key->setFocusPolicy(Qt::NoFocus);
        // The filter turns this key's Enter and Leave into showing and hiding the hover frame.
        key->installEventFilter(this);
        // A key acts when the button goes down, as the keypad always has.
        connect(key, &QToolButton::pressed, this, [this, i] { pressKey(i); });
        connect(key, &QToolButton::released, this, [this] {
            hoverFrame_->setStyleSheet(QString(HOVER_STYLE).arg(HOVER_COLOUR.name()));
        });
        // eventFilter finds a key's index by searching keys_ for the watched object.
        keys_[size_t(i)] = key;
    }
}

void CalcPad::buildMenus()
{
    fileMenu_ = new QMenu("File", this);
    fileMenu_->setObjectName("MnuFile");
    fileMenu_->addAction("Close Calculator", this, &CalcPad::closeCalculator)
        ->setObjectName("MnuFileClose");

    popup_ = new QMenu("Popup", this);
    popup_->setObjectName("MnuPopup");
    popup_->addAction("&Copy selection", this, &CalcPad::copySelection)
        ->setObjectName("MnuPopupCopy");
    popup_->addAction("Copy &all", this, &CalcPad::copyAll)->setObjectName("MnuPopupAll");
    popup_->addAction("&Transfer selection to calculator", this, &CalcPad::transferSelection)
        ->setObjectName("MnuPopupTransfer");
    popup_->addAction("&Print calculation history", this, &CalcPad::printRequested)
        ->setObjectName("MnuPopupPrint");
    popup_->addSeparator();
    popup_->addAction("&Reset list", this, &CalcPad::resetList)->setObjectName("MnuPopupReset");
}

void CalcPad::placeCalculator(int navigatorTop, int navigatorWidth, int frameWidth)
{
    const CalcPlacement place = calculatorPlacement(navigatorTop, navigatorWidth, frameWidth);
    // The placement is computed in twips and converted to pixels only for the move.
    move(twipsPoint(place.left, place.top));
}

void CalcPad::placeAfterFrameResize(int navigatorWidth, int frameWidth)
{
    const CalcPlacement place = calculatorPlacementAfterResize(navigatorWidth, frameWidth);
    move(twipsPoint(place.left, place.top));
}

void CalcPad::openCalculator()
{
    show();
    raise();
    entryField_->setFocus();
}

void CalcPad::closeCalculator()
{
    hide();
    emit closed();
}

void CalcPad::pressKey(int index)
{
    // The frame turns to the pressed colour before the key acts.
    hoverFrame_->setStyleSheet(QString(HOVER_STYLE).arg(HOVER_PRESSED_COLOUR.name()));
    // Print List is handled by the window: it only emits printRequested, and neither the engine
    // nor the display changes.
    if (index == PrintListKey) {
        emit printRequested();
        return;
    }
    // pressCalcKey gets the current history row (-1 when none) and returns a text only for keys
    // that copy.
    if (const auto copied = pressCalcKey(engine_, index, history_->currentRow()))
        copyText(*copied);
    showEngine();
    entryField_->setFocus();
}

void CalcPad::hoverKey(int index)
{
    // Entering the same key again while the frame shows does nothing.
    if (index == hoverIndex_ && hoverFrame_->isVisible())
        return;
    hoverIndex_ = index;
    const KeyFace &face = KEYS[index];
    // The frame sits 22 twips in from the key's top-left corner and is 36 twips smaller: key 7 at
    // (1440, 915, 495, 375) gives (1462, 937, 459, 339).
    hoverFrame_->setGeometry(
        twipsRect(face.left + 22, face.top + 22, face.width - 36, face.height - 36));
    hoverFrame_->show();
    hoverFrame_->raise();
}

bool CalcPad::eventFilter(QObject *watched, QEvent *event)
{
    for (int i = 0; i < CALC_KEY_COUNT; ++i) {
        if (watched != keys_[size_t(i)])
            continue;
        if (event->type() == QEvent::Enter)
            hoverKey(i);
        else if (event->type() == QEvent::Leave)
            hoverFrame_->hide();
        // The key's event goes on to the base filter, so the button still handles it.
        return QWidget::eventFilter(watched, event);
    }
    if (watched == keypad_ && event->type() == QEvent::MouseMove)
        hoverFrame_->hide();
    // The return value decides whether the key press is consumed or reaches the widget.
    if (event->type() == QEvent::KeyPress && (watched == entryField_ || watched == history_))
        return takeTypedKey(static_cast<QKeyEvent *>(event));
    // The right button opens the popup without changing the selected line. Events reach
    // this filter while the window is still being built, before the list exists.
    if (history_ && watched == history_->viewport()
        && (event->type() == QEvent::MouseButtonPress
            || event->type() == QEvent::MouseButtonDblClick))
        return static_cast<QMouseEvent *>(event)->button() == Qt::RightButton;
    return QWidget::eventFilter(watched, event);
}

bool CalcPad::takeTypedKey(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Copy)) {
        // The copy shortcut copies the engine's result, not the list's selected line.
        copyText(resultText(engine_));
        return true;
    }
    // Shift is not in the mask, so shifted characters such as "+" and "*" still reach the engine;
    // Control, Alt and Meta combinations go to the widget.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const char c = typedCharacter(event);
    // Keys that type nothing keep their usual work: Tab moves on, arrows move in the list.
    if (c == 0 || c == '\t')
        return false;
    // The key is consumed, so the list does no keyboard search on typed characters.
    engine_.typeCharacter(c);
    showEngine();
    entryField_->setFocus();
    return true;
}

void CalcPad::showEngine()
{
    const QString shown = fromStored(engine_.shownText());
    entryField_->setText(shown);
    // The trailing space keeps the right-aligned digits one space in from the display's border.
    display_->setText(shown + " ");
    memoryLabel_->setText(fromStored(engine_.memoryLabel()));
    memoryLabel_->setToolTip(fromStored(engine_.memoryTip()));
    syncHistoryList();
}

void CalcPad::syncHistoryList()
{
    const auto &lines = engine_.history();
    // common counts the leading items that already equal the engine's lines. For example, a list
    // of [a, b] against [a, b, c] gives 2, and only c is added.
    int common = 0;
    while (common < history_->count() && size_t(common) < lines.size()
           && history_->item(common)->text() == fromStored(lines[size_t(common)]))
        ++common;
    // An item past the matching prefix means the history no longer extends the list. For example,
    // [a, b] against [x] after a reset gives 0, so the list is cleared and x added. Blocking
    // signals keeps the clear from sending row -1 to pickLine.
    if (common < history_->count()) {
        // The history was reset: the list starts afresh.
        const QSignalBlocker quiet(history_);
        history_->clear();
        common = 0;
    }
    // An unchanged history returns here without scrolling.
    if (size_t(common) == lines.size())
        return;
    for (size_t i = size_t(common); i < lines.size(); ++i)
        history_->addItem(fromStored(lines[i]));
    history_->scrollToBottom();
}

void CalcPad::copyText(const std::string &text)
{
    // The clipboard is emptied before the text is set.
    clipboard_.clear();
    clipboard_.setText(text);
}

void CalcPad::copySelection()
{
    // The engine builds the copied text for the current row, or for -1 when none is current.
    copyText(engine_.lineNumberText(history_->currentRow()));
}

void CalcPad::copyAll()
{
    // Selecting each line first lets the engine see every row picked, before it builds the full
    // history text.
    selectEveryLine();
    copyText(engine_.historyText());
}

bool CalcPad::calculatorShown() const
{
    return isVisible();
}

std::vector<std::string> CalcPad::selectEveryLine()
{
    // Going through the lines picks each in turn, as a user selecting them would.
    for (int row = 0; row < history_->count(); ++row)
        history_->setCurrentRow(row);
    return engine_.history();
}

void CalcPad::focusEntry()
{
    entryField_->setFocus();
}

void CalcPad::transferSelection()
{
    // The engine places the value of the line that pickLine last picked.
    engine_.placeValue(engine_.pickedValue());
    showEngine();
    entryField_->setFocus();
}

void CalcPad::resetList()
{
    engine_.resetHistory();
    // After the reset, showEngine's sync finds the list longer than the history and clears it.
    showEngine();
}

void CalcPad::mouseMoveEvent(QMouseEvent *event)
{
    // Through mouse tracking, any move over the window's background outside the keypad hides the
    // frame.
    hoverFrame_->hide();
    QWidget::mouseMoveEvent(event);
}

void CalcPad::mouseReleaseEvent(QMouseEvent *event)
{
    // A release anywhere on the window gives the focus back to the entry field.
    entryField_->setFocus();
    QWidget::mouseReleaseEvent(event);
}

void CalcPad::resizeEvent(QResizeEvent *event)
{
    placeEntryField();
    QWidget::resizeEvent(event);
}

void CalcPad::placeEntryField()
{
    // Only x is reset; the keypad keeps its y.
    keypad_->move(twipsToPixels(KEYPAD_LEFT), keypad_->y());
    // The field is placed 20 twips right of the keypad's left edge, at ENTRY_TOP, then lowered
    // beneath its sibling keypad so it stays covered but keeps the focus.
    entryField_->move(keypad_->x() + twipsToPixels(20), twipsToPixels(ENTRY_TOP));
    entryField_->lower();
}

} // namespace kestrane
