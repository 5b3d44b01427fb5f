#pragma once
// The navigator panel: the note list (an edit line over a list that is always shown), the
// result list of a search in its place, the category tree and the four module bars.
#include "state/Context.h"
#include "state/Views.h"

#include <QFrame>
#include <array>

class QLabel;
class QLineEdit;
class QListView;
class QTreeWidget;
class QTreeWidgetItem;

namespace kestrane {

class PictureControl;
class TitleListModel;

class F1 : public QFrame, public NavigatorView
{
    Q_OBJECT
public:
    explicit F1(QWidget *parent = nullptr);
    void attach(Context &ctx);

    void setNoteList(const RecordTable &rows) override;
    int noteListCount() const override;
    int selectedNote() const override { return noteSelection_; }
    void selectNote(int entry) override;
    void highlightNote(int entry) override;
    void moveNote(int from, int to, const std::string &title) override;
    void insertNote(int entry, const std::string &title) override;
    void removeNote(int entry) override;
    void setResultList(const std::vector<std::string> &titles) override;
    void selectResult(int entry) override;
    void highlightResult(int entry) override;
    void showNoteList() override;
    void showResultList() override;
    bool resultListVisible() const override;
    void setCategoryNodes(const std::vector<TreeNode> &nodes) override;
    void setVisible(bool visible) override;

    // Gives the bars their pictures for the selected module (AppState::selectedModule).
    void showModuleBars();
    // The width of the frame, which the windows right of the panel follow.
    void setFrameWidth(int twips);

    QLineEdit *noteEditLine() const { return editLine_; }
    QListView *noteListView() const { return noteList_; }
    QListView *resultListView() const { return resultList_; }
    QTreeWidget *categoryTree() const { return tree_; }
    PictureControl *moduleBar(int module) const { return bars_[size_t(module)]; }

signals:
    // A module bar, its icon or its caption was clicked.
    void moduleChosen(int module);
    // The pointer is over the panel's background, or a note was chosen.
    void pointerAtRest();
    // The note window takes its place right of the panel (in twips).
    void layoutChanged(int noteLeft, int noteWidth, int noteHeight);
    // A node of the category tree was clicked (its text, Windows-1252).
    void categoryClicked(const std::string &name);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void buildModuleBars();
    void layoutPanel();
    void onNoteRow(int row);
    void onResultRow(int row);
    void takeNoteChoice(int row);
    // The list changed under its selection: the entry the selection is on now.
    void followNoteSelection(int entry);
    void showChosenNote(int entry);
    void hoverBar(int module);
    void selectRow(QListView *view, int row);
    void findTyped(const QString &text);

    Context *ctx_ = nullptr;
    QLineEdit *editLine_;
    QListView *noteList_;
    TitleListModel *noteModel_;
    QListView *resultList_;
    TitleListModel *resultModel_;
    QLabel *treeLabel_;
    QTreeWidget *tree_;
    QWidget *captionFrame_;
    std::array<PictureControl *, 4> bars_ {};
    int noteSelection_ = -1;
    int resultSelection_ = -1;
    bool selecting_ = false;
    // Counts list fillings, so that a queued choice of an entry of an old list is dropped.
    int listVersion_ = 0;
    int frameWidth_ = 0;
};

} // namespace kestrane
