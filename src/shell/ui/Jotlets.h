#pragma once
// The note window: the pad with its title and body boxes, the two tabs that pull out the
// files and links drawers, and the picture preview that can stand in the body's place.
#include "attachments/ui/AttachmentTree.h"
#include "shell/Drawers.h"
#include "shell/Printing.h"
#include "shell/ui/BodyBox.h"
#include "shell/ui/DrawerSlide.h"
#include "state/Context.h"
#include "state/Views.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <array>

class QLabel;
class QLineEdit;

namespace kestrane {

class Clipboard;
class PictureControl;

class Jotlets : public QFrame, public NoteEditorView, public PicturePreview
{
    Q_OBJECT
public:
    enum DrawerIndex { FilesDrawer = 0, LinksDrawer = 1 };

    explicit Jotlets(QWidget *parent = nullptr);
    void attach(Context &ctx, Clipboard &clipboard);

    std::string title() const override;
    std::string body() const override;
    void setTitle(const std::string &title) override;
    void setBody(const std::string &body) override;
    void focusTitle() override;
    void setEditable(bool editable) override;
    void hidePreview() override;
    void fillAttachmentTrees() override;
    void hideAttachmentTrees() override;
    bool attachmentTreesShown() const override;
    void setFileNodes(const std::vector<AttachmentNode> &nodes) override;
    void setLinkNodes(const std::vector<AttachmentNode> &nodes) override;
    void selectFirstFileNode() override;
    bool showPreview(const std::string &path, const std::string &format) override;
    void setVisible(bool visible) override;

    // The picture preview.
    void layoutPreview();
    void closePreview();
    bool previewShown() const;
    // PicturePreview: the file the preview shows.
    std::optional<std::string> previewedPicture() const override;

    // The drawers.
    void openDrawer(int drawer);
    void closeDrawer(int drawer) { slides_[size_t(drawer)]->close(); }
    const Drawer &drawer(int drawer) const { return slides_[size_t(drawer)]->drawer(); }
    QWidget *drawerPanel(int drawer) const { return panels_[size_t(drawer)]; }
    PictureControl *tab(int drawer) const { return tabs_[size_t(drawer)]; }
    AttachmentTree *tree(int drawer) const { return trees_[size_t(drawer)]; }
    // Image3(index), the drawers' buttons.
    PictureControl *drawerButton(int index) const { return buttons_[size_t(index)]; }

    QLineEdit *titleBox() const { return title_; }
    BodyBox *bodyBox() const { return body_; }
    QLabel *previewBox() const { return preview_; }

    // The colour of the pad behind the title and the body.
    void setPadColour(const QColor &colour);
    // Both tabs show their normal pictures.
    void showTabsAtRest() { showTabPictures(-1); }

signals:
    // Whether the toolbar's copy button may be used.
    void copyAvailable(bool available);
    // The pointer is over the window's background.
    void pointerAtRest();
    // "Copy selected link": the copy command with the link tree focused.
    void copyLinkRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildDrawer(int drawer);
    void drawerButtonClicked(int index);
    void layoutWindow();
    void showTabPictures(int highlighted);
    void copyDoubleClickedWord();
    bool editorEvent(bool isTitle, QEvent *event);
    void drawerPointer(int drawer, QPoint position);

    Context *ctx_ = nullptr;
    Clipboard *clipboard_ = nullptr;
    QLineEdit *title_;
    BodyBox *body_;
    QLabel *preview_;
    QSize pictureSize_;
    std::string previewPath_;
    QColor padColour_;
    std::array<PictureControl *, 2> tabs_ {};
    std::array<QWidget *, 2> panels_ {};
    std::array<AttachmentTree *, 2> trees_ {};
    std::array<PictureControl *, 6> buttons_ {};
    std::array<QWidget *, 2> hoverFrames_ {};
    std::array<QWidget *, 2> closeMarkers_ {};
    std::array<DrawerSlide *, 2> slides_ {};
    int padWidth_ = 0;
    int padHeight_ = 0;
    int marginBottom_ = 0;
    int ruleRight_ = 0;
};

} // namespace kestrane
