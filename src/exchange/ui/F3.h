#pragma once
// The add-notes window: opens another library as the source, lists its notes by title
// and adds the chosen one to the open library. A module window the frame shows right of
// the navigator; created once, then shown and hidden. Its controls ask the shell for each
// step by a signal.
#include "state/AddNotesView.h"

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

namespace kestrane {

class F3 : public QWidget, public AddNotesView
{
    Q_OBJECT

public:
    explicit F3(QWidget *parent = nullptr);

    // Moves the window to its place in the frame, its left edge in twips.
    void placeAddNotes(int left);
    // The "File" menu that stands in place of the frame's menus while the window shows.
    QMenu *fileMenu() const { return fileMenu_; }

    QPushButton *openButton() const { return command3_; }
    QPushButton *closeButton() const { return command2_; }
    QListWidget *sourceList() const { return list_; }
    QLabel *addLabel() const { return label2_; }
    QLabel *addPicture() const { return image1_; }

    // AddNotesView
    void setSourceTitles(const std::vector<std::string> &titles) override;
    void selectSourceEntry(int entry) override;
    void setAddEnabled(bool enabled) override;

signals:
    // "Open Kestrane File"; a note of the list chosen (entry from 0); "Add Note".
    void openSourceRequested();
    void sourceNoteChosen(int entry);
    void addRequested();
    // "Close": the source is forgotten, then closed() follows.
    void sourceClosed();
    // "Close" or "&Close Module": the frame shows the note window again.
    void closed();
    // A note was added; reloading the notes showed the note window, which this one
    // stands in front of again.
    void noteAdded();
    // The pointer is over the window: the frame's toolbar drops its highlight.
    void pointerAtRest();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void buildMenu();
    void addChosenNote();

    QLabel *label1_ = nullptr;
    QPushButton *command3_ = nullptr;
    QLineEdit *comboText_ = nullptr;
    QListWidget *list_ = nullptr;
    QLabel *image1_ = nullptr;
    QLabel *label2_ = nullptr;
    QFrame *shape1_ = nullptr;
    QPushButton *command2_ = nullptr;
    QMenu *fileMenu_ = nullptr;
};

} // namespace kestrane
