#pragma once
// The calculator window: a keypad of 34 keys, the display, the memory label, the
// history list with its popup menu, and a hidden entry field that takes every typed
// character. It is created hidden with the frame and afterwards only shown and hidden;
// its engine keeps its state meanwhile.
#include "calculator/CalcEngine.h"
#include "calculator/CalcKeys.h"
#include "state/PrintSources.h"

#include <QWidget>
#include <array>

class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QToolButton;

namespace kestrane {

class Clipboard;

class CalcPad : public QWidget, public HistoryView
{
    Q_OBJECT

public:
    // Copies go to the desktop's clipboard through the program's port.
    explicit CalcPad(Clipboard &clipboard, QWidget *parent = nullptr);

    // Moves the window to where opening it from the frame's menu puts it; lengths in twips.
    void placeCalculator(int navigatorTop, int navigatorWidth, int frameWidth);
    // Moves the window to where the frame's layout puts it after a resize; lengths in twips.
    void placeAfterFrameResize(int navigatorWidth, int frameWidth);
    // Shows the window and gives the hidden entry field the keyboard focus.
    void openCalculator();
    // Hides the window and emits closed(), so the frame can show the note window again.
    void closeCalculator();
    // The "File" menu that stands in place of the frame's menus while the calculator shows.
    QMenu *fileMenu() const { return fileMenu_; }
    // The engine behind the window; printing reads its history lines.
    const CalcEngine &engine() const { return engine_; }

    // HistoryView
    bool calculatorShown() const override;
    std::vector<std::string> selectEveryLine() override;
    void focusEntry() override;

signals:
    void closed();
    // Print List or the popup's print item: the frame prints the history.
    void printRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildKeypadGroup();
    void buildLabels();
    void buildHistoryList();
    void buildKeys();
    void buildMenus();
    void pressKey(int index);
    void hoverKey(int index);
    bool takeTypedKey(QKeyEvent *event);
    void showEngine();
    void syncHistoryList();
    void copyText(const std::string &text);
    void copySelection();
    void copyAll();
    void transferSelection();
    void resetList();
    void placeEntryField();

    Clipboard &clipboard_;
    CalcEngine engine_;
    QFrame *keypad_ = nullptr; // Frame1
    QLabel *display_ = nullptr; // Label70
    QLabel *memoryLabel_ = nullptr; // Label1
    QListWidget *history_ = nullptr; // List1
    QFrame *hoverFrame_ = nullptr; // Shape1
    QLineEdit *entryField_ = nullptr; // CalcText1
    QMenu *fileMenu_ = nullptr;
    QMenu *popup_ = nullptr;
    std::array<QToolButton *, CALC_KEY_COUNT> keys_ {};
    int hoverIndex_ = -1;
};

} // namespace kestrane
