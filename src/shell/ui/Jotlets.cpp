/*
 * Builds and runs the note window: a pad with a one-line title box and a scrolling body box, two
 * tabs that slide out drawer panels holding the file and link trees, and a picture label that can
 * take the body's place. The constructor lays out every widget in twips and wires the Qt signals
 * that need no context. attach later supplies the Context and Clipboard, and until then every
 * handler that needs ctx_ does nothing. Events from the title, body, viewport, preview and drawer
 * panels all come through eventFilter, which sends editor events to editorEvent and drawer pointer
 * moves to drawerPointer. Resizes go through layoutWindow, which stores the pad measures that
 * paintEvent then draws.
 */
#include "shell/ui/Jotlets.h"

#include "attachments/FileKind.h"
#include "attachments/ui/AttachmentTree.h"
#include "formats/Text.h"
#include "platform/Fonts.h"
#include "platform/PictureFile.h"
#include "platform/Pictures.h"
#include "platform/StoredQString.h"
#include "platform/StoredRoom.h"
#include "platform/Twips.h"
#include "shell/AttachmentPanels.h"
#include "shell/Clipboard.h"
#include "shell/CommandGuard.h"
#include "shell/Layout.h"
#include "shell/NoteWindow.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

namespace kestrane {
namespace {

const QColor kPadColour(255, 255, 192);
const QColor kMarginColour(255, 192, 255);
const QColor kRuleColour(192, 192, 255);
// One colour per drawer, indexed by FilesDrawer and LinksDrawer, so buildDrawer can pick the
// colour with the drawer's own index.
const QColor kCloseMarkerColour[2] = { QColor(255, 128, 0), QColor(128, 128, 255) };

// Sets the palette's Base role, the colour behind typed text, so the title and body boxes match
// the pad that paintEvent fills with kPadColour.
void paintYellow(QWidget *box)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, kPadColour);
    box->setPalette(palette);
}

// One picture button on a drawer panel. top is its offset in twips from the panel's top, and an
// empty picture leaves the button without an image.
struct DrawerButton
{
    int index; // Image3(index)
    int top;
    const char *picture;
    const char *tooltip;
};

// The entry with index 1 has no picture and no tip, and buildDrawer hides it, so the files drawer
// shows two usable buttons. The indices 0 to 5 across both tables also fill buttons_ and choose
// the branch in drawerButtonClicked.
const DrawerButton kFileButtons[] = { { 0, 120, "add-file", "Add file" },
                                      { 1, 400, "", "" },
                                      { 2, 680, "delete-file", "Delete selected file" } };
// The indices run 5, 4, 3 from the top down, so in both drawers the add button sits at top 120 and
// the delete button at 680.
const DrawerButton kLinkButtons[] = { { 5, 120, "add-link", "Add link or e-mail" },
                                      { 4, 400, "copy-link", "Copy selected link" },
                                      { 3, 680, "delete-link", "Delete selected link" } };

} // namespace

Jotlets::Jotlets(QWidget *parent)
    : QFrame(parent)
    , title_(new QLineEdit(this))
    , body_(new BodyBox(this))
    , preview_(new QLabel(this))
    , padColour_(kPadColour)
{
    setObjectName("Jotlets");
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setAutoFillBackground(true);
    setMouseTracking(true);

    title_->setFrame(false);
    title_->setValidator(new StoredRoom(title_, TITLE_LIMIT));
    paintYellow(title_);
    title_->setGeometry(twipsRect(840, 240, 3855, 255));
    body_->setFrameShape(QFrame::NoFrame);
    body_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    body_->setFont(faceFont("MS Sans Serif", 10));
    body_->setToolTip("Double-click on a word to copy");
    // Tab is typed into the body instead of moving focus; only the title's Tab is caught, in
    // editorEvent.
    body_->setTabChangesFocus(false);
    paintYellow(body_);
    body_->setGeometry(twipsRect(840, 840, 3975, 1890));
    // The viewport is watched as well as the box, because mouse events reach the viewport while
    // key and focus events reach the box; eventFilter tells the two apart.
    for (QWidget *box :
         { static_cast<QWidget *>(title_), static_cast<QWidget *>(body_), body_->viewport() }) {
        box->installEventFilter(this);
        box->setMouseTracking(true);
    }

    preview_->setScaledContents(true);
    preview_->hide();
    preview_->installEventFilter(this);

    // Until attach, ctx_ is null, so title changes are not reported.
    connect(title_, &QLineEdit::textChanged, this, [this] {
        if (ctx_)
            onTitleEdited(*ctx_);
    });
    connect(body_, &BodyBox::wordDoubleClicked, this, &Jotlets::copyDoubleClickedWord);
    // Copy is offered while the box being worked in has a selection.
    connect(title_, &QLineEdit::selectionChanged, this,
            [this] { emit copyAvailable(title_->hasSelectedText()); });
    connect(body_, &QPlainTextEdit::copyAvailable, this, &Jotlets::copyAvailable);
    connect(body_, &QPlainTextEdit::textChanged, this, [this] {
        if (ctx_)
            onBodyEdited(*ctx_);
    });

    // Each tab gets its drawer built before its DrawerSlide is made, because the slide takes
    // panels_[i], which buildDrawer fills.
    const char *tabTips[2] = { "Click to reveal files", "Click to reveal links" };
    for (int i = 0; i < 2; ++i) {
        auto *tab = new PictureControl(this);
        tab->setToolTip(tabTips[i]);
        connect(tab, &PictureControl::clicked, this, [this, i] { openDrawer(i); });
        connect(tab, &PictureControl::entered, this, [this, i] { showTabPictures(i); });
        tabs_[size_t(i)] = tab;
        buildDrawer(i);
        slides_[size_t(i)] = new DrawerSlide(panels_[size_t(i)], this);
    }
    // Starts with neither tab highlighted: -1 matches neither FilesDrawer nor LinksDrawer.
    showTabPictures(-1);
    // Each tree starts with a single placeholder node until the real nodes are set.
    setFileNodes({ { "r1-1", FILES_PLACEHOLDER, PlaceholderIcon } });
    setLinkNodes({ { "r1-1", LINKS_PLACEHOLDER, PlaceholderIcon } });
}

void Jotlets::attach(Context &ctx, Clipboard &clipboard)
{
    ctx_ = &ctx;
    clipboard_ = &clipboard;
    // guarded turns a command whose first parameter is a Context into a slot. The slot accepts
    // whatever arguments the signal sends and runs the command inside runCommand with the
    // context's prompter.
    const auto guarded = [&ctx](auto command) {
        return [&ctx, command](auto &&...args) {
            runCommand(ctx.prompter, [&] { command(ctx, args...); });
        };
    };
    // The trees already exist, because the constructor built them. Each call to attach connects
    // these slots again, so it is meant to be called once.
    AttachmentTree *files = trees_[FilesDrawer];
    connect(files, &AttachmentTree::nodeClicked, this,
            guarded([](Context &c, int, const std::string &name) { fileNodeClicked(c, name); }));
    connect(files, &AttachmentTree::treeClicked, this,
            guarded([](Context &c) { fileTreeClicked(c); }));
    connect(files, &AttachmentTree::treeDoubleClicked, this,
            guarded([](Context &c) { fileTreeDoubleClicked(c); }));
    connect(files, &AttachmentTree::filesDropped, this,
            guarded([](Context &c, const std::vector<std::string> &paths) {
                dropFilesOnDrawer(c, paths);
            }));
    // The links tree gets only node clicks and double-clicks; its treeClicked and filesDropped
    // signals are left unconnected.
    AttachmentTree *links = trees_[LinksDrawer];
    connect(links, &AttachmentTree::nodeClicked, this,
            guarded([](Context &c, int entry, const std::string &text) {
                linkNodeClicked(c, entry, text);
            }));
    connect(links, &AttachmentTree::treeDoubleClicked, this,
            guarded([](Context &c) { linkTreeDoubleClicked(c); }));
}

void Jotlets::buildDrawer(int i)
{
    auto *panel = new PictureControl(this);
    // Each drawer gets its own background picture, chosen by its index.
    panel->setPicture(picturePath("note", i == FilesDrawer ? "files-drawer" : "links-drawer"));
    panel->hide();
    panel->installEventFilter(this);

    // One hover frame serves every button on a panel. Each button's entered handler moves it to 30
    // twips above that button's top and shows it.
    auto *hover = filledFrame(panel, Qt::white, Qt::gray);
    hover->setGeometry(twipsRect(160, 120, 295, 295));
    hover->hide();
    hoverFrames_[size_t(i)] = hover;

    // The button table is chosen by drawer, and each button is placed 200 twips from the panel's
    // left at its table's top.
    for (const DrawerButton &b : i == FilesDrawer ? kFileButtons : kLinkButtons) {
        auto *button = new PictureControl(panel);
        button->setGeometry(twipsRect(200, b.top, 240, 240));
        if (*b.picture)
            button->setPicture(picturePath("note", b.picture));
        button->setToolTip(b.tooltip);
        button->setObjectName(QString("Image3_%1").arg(b.index));
        // buttons_ is indexed by b.index, so the six entries across both tables fill its six slots
        // once each.
        buttons_[size_t(b.index)] = button;
        connect(button, &PictureControl::clicked, this,
                [this, index = b.index] { drawerButtonClicked(index); });
        connect(button, &PictureControl::entered, this, [hover, button] {
            hover->move(hover->x(), button->y() - twipsToPixels(30));
            hover->show();
        });
        // Index 1 is the blank files button. It stays hidden, and openDrawer hides it again.
        if (b.index == 1)
            button->hide();
    }

    auto *tree = new AttachmentTree(
        i == FilesDrawer ? AttachmentTree::Files : AttachmentTree::LinkList, panel);
    // The files tree and the links tree have slightly different tops and heights.
    tree->setGeometry(i == FilesDrawer ? twipsRect(600, 140, 3600, 760)
                                       : twipsRect(600, 120, 3600, 765));
    trees_[size_t(i)] = tree;

    // The close marker is a frame that drawerPointer sizes to a one-pixel-wide line and shows
    // while the pointer is over the drawer's closing strip.
    auto *marker = filledFrame(panel, kCloseMarkerColour[i], QColor());
    marker->hide();
    closeMarkers_[size_t(i)] = marker;

    panels_[size_t(i)] = panel;
}

std::string Jotlets::title() const
{
    return toStored(title_->text());
}

std::string Jotlets::body() const
{
    // The body is returned with CRLF line ends from withCrLf; the title has no line breaks to
    // convert.
    return withCrLf(toStored(body_->toPlainText()));
}

void Jotlets::setTitle(const std::string &title)
{
    title_->setText(fromStored(title));
}

void Jotlets::setBody(const std::string &body)
{
    // The text is replaced only when it really differs, and setPlainText's textChanged then
    // reports the edit through onBodyEdited.
    const QString text = storedToEditor(body);
    if (text != body_->toPlainText())
        body_->setPlainText(text);
    else if (ctx_)
        // The same text is no change, but a note shown ends with its body's counter.
        onBodyEdited(*ctx_);
}

void Jotlets::focusTitle()
{
    title_->setFocus();
}

void Jotlets::hidePreview()
{
    preview_->hide();
    body_->show();
}

void Jotlets::fillAttachmentTrees()
{
    // The trees are shown whether or not a context is attached; they are filled only once ctx_ is
    // set.
    for (AttachmentTree *tree : trees_)
        tree->show();
    if (ctx_)
        kestrane::fillAttachmentTrees(*ctx_);
}

void Jotlets::hideAttachmentTrees()
{
    for (AttachmentTree *tree : trees_)
        tree->hide();
}

void Jotlets::setEditable(bool editable)
{
    title_->setEnabled(editable);
    body_->setEnabled(editable);
}

bool Jotlets::attachmentTreesShown() const
{
    // The answer comes from the files tree alone.
    return !trees_[FilesDrawer]->isHidden();
}

void Jotlets::setFileNodes(const std::vector<AttachmentNode> &nodes)
{
    trees_[FilesDrawer]->setNodes(nodes);
}

void Jotlets::setLinkNodes(const std::vector<AttachmentNode> &nodes)
{
    trees_[LinksDrawer]->setNodes(nodes);
}

void Jotlets::selectFirstFileNode()
{
    trees_[FilesDrawer]->selectFirstNode();
}

// Runs the command for a drawer button. Index 4 only emits copyLinkRequested, which the frame
// connects to its copy command. Index 1, or any index not listed, does nothing. Before attach,
// every click is ignored.
void Jotlets::drawerButtonClicked(int index)
{
    if (!ctx_)
        return;
    Context &ctx = *ctx_;
    switch (index) {
    case 0:
        runCommand(ctx.prompter, [&ctx] { addFileFromDrawer(ctx); });
        break;
    case 2:
        runCommand(ctx.prompter, [&ctx] { deleteSelectedFile(ctx); });
        break;
    case 3:
        runCommand(ctx.prompter, [&ctx] { deleteSelectedLink(ctx); });
        break;
    case 4:
        emit copyLinkRequested();
        break;
    case 5:
        runCommand(ctx.prompter, [&ctx] { offerLinksDialog(ctx); });
        break;
    default:
        break;
    }
}

void Jotlets::setVisible(bool visible)
{
    QFrame::setVisible(visible);
}

// Returns false and leaves the body in place when the picture cannot be read. On success it keeps
// the size and path for later relayouts and for previewedPicture, lays the label out over the
// body's area, raises it and hides the body.
bool Jotlets::showPreview(const std::string &path, const std::string &format)
{
    // The std::string path is turned into a QString with the platform's file-name decoding before
    // the read.
    const QImage picture = readPicture(QFile::decodeName(QByteArray::fromStdString(path)), format);
    if (picture.isNull())
        return false;
    pictureSize_ = picture.size();
    previewPath_ = path;
    preview_->setPixmap(QPixmap::fromImage(picture));
    layoutPreview();
    preview_->show();
    preview_->raise();
    body_->hide();
    return true;
}

void Jotlets::layoutPreview()
{
    // A relayout first hides a shown preview and shows the body again. It then works from the
    // body's current geometry, so any window or client resize ends a preview.
    if (preview_->isVisible() || !preview_->isHidden()) {
        preview_->hide();
        body_->show();
    }
    const QRect box = body_->geometry();
    const Rect bodyTwips { pixelsToTwips(box.x()), pixelsToTwips(box.y()),
                           pixelsToTwips(box.width()), pixelsToTwips(box.height()) };
    double unattached = 0;
    // With a context, placement goes through placePreview using the app state; without one, the
    // free function kestrane::layoutPreview fits the picture into the body's twips rectangle.
    const Rect p = ctx_
        ? placePreview(ctx_->state, bodyTwips, pictureSize_.width(), pictureSize_.height())
        : kestrane::layoutPreview(bodyTwips, pictureSize_.width(), pictureSize_.height(),
                                  unattached);
    // Negative widths and heights from the placement are clamped to zero before conversion to
    // pixels.
    preview_->setGeometry(twipsRect(p.left, p.top, std::max(0, p.width), std::max(0, p.height)));
}

void Jotlets::closePreview()
{
    // A visible body means no preview covers it, so there is nothing to close.
    if (!body_->isHidden())
        return;
    layoutPreview();
    body_->setFocus();
}

bool Jotlets::previewShown() const
{
    return !preview_->isHidden();
}

std::optional<std::string> Jotlets::previewedPicture() const
{
    if (!previewShown())
        return std::nullopt;
    return previewPath_;
}

void Jotlets::setPadColour(const QColor &colour)
{
    padColour_ = colour;
    update();
}

void Jotlets::openDrawer(int i)
{
    // Any preview is hidden first, so a drawer never opens over a picture.
    hidePreview();
    QWidget *panel = panels_[size_t(i)];
    // The blank files button is looked up by the object name buildDrawer gave it and kept hidden.
    if (auto *spare = panels_[FilesDrawer]->findChild<QWidget *>("Image3_1"))
        spare->hide();
    trees_[size_t(i)]->show();
    slides_[size_t(i)]->open();
    // The panel is raised last so the open drawer sits above the pad and above the other drawer.
    panel->raise();
}

// highlighted is a drawer index, or -1 for none; only the matching tab shows its hot picture.
void Jotlets::showTabPictures(int highlighted)
{
    tabs_[FilesDrawer]->setPicture(
        picturePath("note", highlighted == FilesDrawer ? "files-tab-hot" : "files-tab"));
    tabs_[LinksDrawer]->setPicture(
        picturePath("note", highlighted == LinksDrawer ? "links-tab-hot" : "links-tab"));
}

void Jotlets::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    layoutWindow();
}

// Takes every measure in twips from layoutNoteWindow for the window's size. Only the sizes of the
// title and body change here; their positions stay as the constructor set them. The pad fields
// feed paintEvent, and update() repaints with them.
void Jotlets::layoutWindow()
{
    const NoteWindowLayout l = layoutNoteWindow(pixelsToTwips(width()), pixelsToTwips(height()));
    title_->resize(twipsToPixels(std::max(0, l.titleWidth)), title_->height());
    body_->resize(twipsToPixels(std::max(0, l.bodyWidth)),
                  twipsToPixels(std::max(0, l.bodyHeight)));
    padWidth_ = l.padWidth;
    padHeight_ = l.padHeight;
    marginBottom_ = l.marginBottom;
    ruleRight_ = l.ruleRight;
    tabs_[FilesDrawer]->setGeometry(twipsRect(135, l.filesTabTop, 525, 1035));
    tabs_[LinksDrawer]->setGeometry(twipsRect(135, l.linksTabTop, 525, 1035));
    // Each drawer slide is handed its tab's new top through hideAt.
    slides_[FilesDrawer]->hideAt(l.filesTabTop);
    slides_[LinksDrawer]->hideAt(l.linksTabTop);
    layoutPreview();
    update();
}

void Jotlets::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    // The pad is filled from (120, 120) twips at the size layoutWindow stored; before the first
    // resize these are zero, so nothing is filled.
    painter.fillRect(twipsRect(120, 120, padWidth_, padHeight_), padColour_);
    painter.setPen(kMarginColour);
    // Two margin lines, 30 twips apart, run from the pad's top down to marginBottom_.
    for (int x : { 690, 720 })
        painter.drawLine(twipsPoint(x, 120), twipsPoint(x, marginBottom_));
    painter.setPen(kRuleColour);
    // The ruled line sits at 600 twips, below the title box, and runs to ruleRight_.
    painter.drawLine(twipsPoint(140, 600), twipsPoint(ruleRight_, 600));
}

void Jotlets::mouseMoveEvent(QMouseEvent *event)
{
    // Any pointer move over the window itself clears the tab highlight and reports the pointer at
    // rest.
    showTabPictures(-1);
    emit pointerAtRest();
    QFrame::mouseMoveEvent(event);
}

// Copies the body's current selection, which after a double-click is the word. Nothing is copied
// when no clipboard is attached or the selection is empty.
void Jotlets::copyDoubleClickedWord()
{
    const QString word = body_->textCursor().selectedText();
    if (clipboard_ == nullptr || word.isEmpty())
        return;
    QString plain = word;
    // QTextCursor::selectedText marks line breaks with U+2029, which is turned back into '\n'
    // before storing.
    plain.replace(QChar::ParagraphSeparator, '\n');
    clipboard_->setText(wordForClipboard(toStored(plain)));
}

// Handles an event from the title (isTitle) or the body. It returns true only when Tab in the
// title moves focus to the body, so every other event still reaches the box.
bool Jotlets::editorEvent(bool isTitle, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        // Tab in the title jumps to the body only while the body is showing; with a preview in the
        // body's place, Tab keeps its default behaviour.
        if (isTitle && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Tab
            && !body_->isHidden()) {
            body_->setFocus();
            return true;
        }
        break;
    case QEvent::KeyRelease:
        if (ctx_)
            onEditorKeyUp(*ctx_, isTitle ? TitleTarget : BodyTarget);
        break;
    case QEvent::FocusIn:
        if (ctx_)
            onTextElementFocused(*ctx_, isTitle ? TitleTarget : BodyTarget);
        break;
    case QEvent::MouseButtonPress:
        if (ctx_)
            onTextElementFocused(*ctx_, isTitle ? TitleTarget : BodyTarget);
        // A click in the body closes both drawers; a click in the title leaves them as they are.
        if (!isTitle)
            for (int i = 0; i < 2; ++i)
                slides_[size_t(i)]->close();
        // A press clears the copy state, and the next mouse move or selection change sets it
        // again.
        emit copyAvailable(false);
        break;
    case QEvent::MouseMove:
        emit copyAvailable(title_->hasSelectedText() || body_->textCursor().hasSelection());
        if (!isTitle)
            showTabPictures(-1);
        break;
    default:
        break;
    }
    return false;
}

// Hides the hover frame and the other drawer's close marker. This drawer's marker is shown, at the
// x the drawer reports and 380 twips down, only while Drawer::closesAt accepts the pointer's x in
// twips.
void Jotlets::drawerPointer(int i, QPoint position)
{
    const int x = pixelsToTwips(position.x());
    hoverFrames_[size_t(i)]->hide();
    closeMarkers_[size_t(1 - i)]->hide();
    QWidget *marker = closeMarkers_[size_t(i)];
    if (Drawer::closesAt(x)) {
        const int markerX = slides_[size_t(i)]->drawer().closeMarkerX();
        marker->setGeometry(twipsToPixels(markerX), twipsToPixels(380), 1, twipsToPixels(340));
        marker->show();
        panels_[size_t(i)]->setToolTip("Click to close");
    } else {
        marker->hide();
        panels_[size_t(i)]->setToolTip(QString());
    }
}

// Checks the watched object in this order: title, body and viewport, preview, then the drawer
// panels. Drawer events and everything else also fall through to the base filter.
bool Jotlets::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == title_)
        return editorEvent(true, event);
    if (watched == body_ || watched == body_->viewport()) {
        // Mouse events reach the viewport, keys and focus the box itself.
        const bool mouse
            = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove;
        // Mouse events are taken only from the viewport, and key and focus events only from the
        // box, so no event is handled twice. For example, a MouseMove sent to body_ itself is
        // passed on unhandled.
        if (mouse == (watched == body_->viewport()))
            return editorEvent(false, event);
        return false;
    }
    if (watched == preview_ && event->type() == QEvent::MouseButtonPress) {
        // A press anywhere on the picture closes it and is consumed.
        closePreview();
        return true;
    }
    for (int i = 0; i < 2; ++i) {
        if (watched != panels_[size_t(i)])
            continue;
        if (event->type() == QEvent::MouseButtonPress) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // A press on a panel closes its drawer only inside the closing strip, and the press is
            // still passed on to the base filter.
            if (Drawer::closesAt(pixelsToTwips(mouse->position().toPoint().x())))
                slides_[size_t(i)]->close();
        } else if (event->type() == QEvent::MouseMove) {
            drawerPointer(i, static_cast<QMouseEvent *>(event)->position().toPoint());
        }
    }
    return QFrame::eventFilter(watched, event);
}

} // namespace kestrane
