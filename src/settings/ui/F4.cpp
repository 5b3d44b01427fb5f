/*
 * Implements the options view as the options window. It has face and size radio groups, three
 * colour buttons beside two preview labels, stay-on-top and reset check boxes, and Apply and
 * Close. User actions that need the appearance logic go through ctx_ to applyOptions,
 * tickStayOnTop or chooseColour, and do nothing while ctx_ is empty. That logic calls back into
 * this view's getters and setters. The preview font is kept as previewFace_ and previewPoints_,
 * which the group toggles update and showPreviewFont applies to both previews. Close and the File
 * menu's close item emit closed, and the window starts hidden.
 */
#include "settings/ui/F4.h"

#include "platform/Colours.h"
#include "platform/Fonts.h"
#include "platform/Twips.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kestrane {
namespace {

constexpr int OPTIONS_WIDTH = 5000;
// These texts follow FONT_FACES by index, and each index is the button's id in faces_, so an id
// maps straight back to a face.
const char *const FACE_TEXTS[] = { "Arial (Default)", "Sans Serif", "Courier", "Comic Sans" };
// The face each option is shown in, so that the choice shows what it gives.
const char *const FACE_SHOWN_IN[] = { "Arial", nullptr, "Courier New", "Comic Sans MS" };
// These texts follow FONT_SIZES by index: 8, 10 and 12 points.
const char *const SIZE_TEXTS[] = { "Small", "Medium (Default)", "Large" };

// A group with a header in the desktop's title-bar colours.
QFrame *group(QWidget *parent, const QString &name, const QString &accessible,
              const QString &headerName, const QString &header, QVBoxLayout *&rows)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setAccessibleName(accessible);
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto *column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 6);
    column->setSpacing(2);
    auto *label = new QLabel(header, frame);
    label->setObjectName(headerName);
    label->setAutoFillBackground(true);
    label->setForegroundRole(QPalette::HighlightedText);
    label->setBackgroundRole(QPalette::Highlight);
    column->addWidget(label);
    rows = new QVBoxLayout;
    rows->setContentsMargins(8, 2, 8, 0);
    column->addLayout(rows);
    return frame;
}

// A check box whose text wraps over as many lines as the window's width needs; a click on
// the text ticks it as a click on the box does.
class WrappingCheck : public QWidget
{
public:
    WrappingCheck(const QString &name, const QString &text, QWidget *parent)
        : QWidget(parent)
        , box_(new QCheckBox(this))
        , label_(new QLabel(text, this))
    {
        box_->setObjectName(name);
        box_->setAccessibleName(text);
        label_->setWordWrap(true);
        // The label sits apart from the box so that it can wrap. The buddy link gives the box the
        // label's mnemonic.
        label_->setBuddy(box_);
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(box_, 0, Qt::AlignTop);
        row->addWidget(label_, 1);
    }
    QCheckBox *box() const { return box_; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The event position and the label's geometry are both in this widget's coordinates, so a
        // left release over the text clicks the box.
        if (event->button() == Qt::LeftButton && label_->geometry().contains(event->pos()))
            box_->click();
    }

private:
    QCheckBox *box_;
    QLabel *label_;
};

// Checks the option with id `id` of an exclusive group, or none for -1.
void checkOption(QButtonGroup *group, int id)
{
    // An exclusive group keeps one button checked, so exclusivity is turned off while all are
    // unchecked, then restored.
    if (id < 0) {
        group->setExclusive(false);
        for (QAbstractButton *option : group->buttons())
            option->setChecked(false);
        group->setExclusive(true);
        return;
    }
    // Callers pass only an id found in the group's range.
    group->button(id)->setChecked(true);
}

} // namespace

F4::F4(QWidget *parent)
    : QWidget(parent)
{
    setObjectName("F4");
    setWindowTitle("Options");
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // Tracking makes mouseMoveEvent fire without a button held, so pointerAtRest is emitted on
    // every move.
    setMouseTracking(true);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(8);
    auto *fontRow = new QHBoxLayout;
    fontRow->addWidget(buildFaceGroup(), 1);
    fontRow->addWidget(buildSizeGroup(), 1);
    column->addLayout(fontRow);
    column->addWidget(buildColourGroup());
    column->addWidget(buildBoxes());
    column->addWidget(buildButtons());
    column->addStretch(1);

    fileMenu_ = new QMenu("File", this);
    fileMenu_->setObjectName("MnuFile");
    fileMenu_->addAction("Close Options Module", this, &F4::closed)->setObjectName("MnuFileClose");

    setFixedWidth(twipsToPixels(OPTIONS_WIDTH));
    // The height is fixed only after all groups exist, so it matches the full layout.
    setFixedHeight(sizeHint().height());
    showPreviewFont();
    hide();
}

QWidget *F4::buildFaceGroup()
{
    QVBoxLayout *rows = nullptr;
    QFrame *frame = group(this, "Frame1", "Font Style", "Label4", " Font Type", rows);
    faces_ = new QButtonGroup(this);
    // Options get ids 0 to 3 and names Option1 to Option4, matching FONT_FACES.
    for (int i = 0; i < int(FONT_FACES.size()); ++i) {
        auto *option = new QRadioButton(FACE_TEXTS[i], frame);
        option->setObjectName(QString("Option%1").arg(i + 1));
        if (FACE_SHOWN_IN[i])
            option->setFont(faceFont(FACE_SHOWN_IN[i], option->font().pointSizeF()));
        faces_->addButton(option, i);
        rows->addWidget(option);
    }
    // idToggled also fires for the option being unchecked, so only the newly checked one sets the
    // preview.
    connect(faces_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            setPreviewFace(FONT_FACES[size_t(id)]);
    });
    return frame;
}

QWidget *F4::buildSizeGroup()
{
    QVBoxLayout *rows = nullptr;
    QFrame *frame = group(this, "Frame2", "Font Size", "Label5", " Font Size", rows);
    sizes_ = new QButtonGroup(this);
    for (int i = 0; i < int(FONT_SIZES.size()); ++i) {
        auto *option = new QRadioButton(SIZE_TEXTS[i], frame);
        // The size names continue the numbering as Option5 to Option7.
        option->setObjectName(QString("Option%1").arg(i + 5));
        sizes_->addButton(option, i);
        rows->addWidget(option);
    }
    rows->addStretch(1);
    connect(sizes_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked) {
            // For example, id 2 gives 12 points.
            previewPoints_ = FONT_SIZES[size_t(id)];
            showPreviewFont();
        }
    });
    return frame;
}

QWidget *F4::buildColourGroup()
{
    QVBoxLayout *rows = nullptr;
    QFrame *frame = group(this, "Frame3", "Color", "Label3", " Color", rows);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    struct Button
    {
        const char *name;
        const char *text;
        ColourButton button;
    };
    const Button buttons[] = { { "Command4", "Title Text", ColourButton::TitleText },
                               { "Command3", "Note Text", ColourButton::NoteText },
                               { "Command6", "Background", ColourButton::Background } };
    // Each button fills a row of column 0. The two previews fill rows 0 and 1 of column 1, so the
    // title preview sits beside Title Text and the note preview beside Note Text.
    for (int i = 0; i < 3; ++i) {
        auto *button = new QPushButton(buttons[i].text, frame);
        button->setObjectName(buttons[i].name);
        const ColourButton which = buttons[i].button;
        connect(button, &QPushButton::clicked, this, [this, which] { colourButton(which); });
        grid->addWidget(button, i, 0);
    }
    for (int i = 0; i < 2; ++i) {
        auto *preview = new QLabel(" a ", frame);
        preview->setObjectName(QString("Label%1").arg(i + 1));
        preview->setAccessibleName(i == 0 ? "Title preview" : "Note preview");
        preview->setAlignment(Qt::AlignCenter);
        preview->setAutoFillBackground(true);
        preview->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        preview->setMinimumSize(twipsSize(1500, 330));
        previews_[size_t(i)] = preview;
        grid->addWidget(preview, i, 1);
        // The index becomes the Preview value, 0 for Title and 1 for Note. Both previews start on
        // the default background.
        setPreviewBackColour(Preview(i), DEFAULT_BACK_COLOR);
    }
    grid->setColumnStretch(1, 1);
    rows->addLayout(grid);
    return frame;
}

QWidget *F4::buildBoxes()
{
    auto *boxes = new QWidget(this);
    auto *column = new QVBoxLayout(boxes);
    column->setContentsMargins(0, 0, 0, 0);
    auto *stayOnTop
        = new WrappingCheck("Check1", "Keep Kestrane  on top of other forms (stay on top)", boxes);
    auto *reset = new WrappingCheck(
        "Check2", "Reset text and background to default settings (click Apply button to reset)",
        boxes);
    stayOnTop_ = stayOnTop->box();
    reset_ = reset->box();
    // clicked is emitted for user clicks but not for setChecked, so setStayOnTopTicked never marks
    // the state as pending.
    connect(stayOnTop_, &QCheckBox::clicked, this, [this](bool ticked) {
        if (ctx_)
            tickStayOnTop(ctx_->state, ticked);
    });
    column->addWidget(stayOnTop);
    column->addWidget(reset);
    return boxes;
}

QWidget *F4::buildButtons()
{
    auto *buttons = new QWidget(this);
    auto *row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    auto *apply = new QPushButton("Apply", buttons);
    apply->setObjectName("Command2");
    connect(apply, &QPushButton::clicked, this, [this] {
        if (ctx_)
            applyOptions(*ctx_);
    });
    auto *close = new QPushButton("Close", buttons);
    close->setObjectName("Command1");
    connect(close, &QPushButton::clicked, this, &F4::closed);
    row->addWidget(apply);
    row->addWidget(close);
    return buttons;
}

void F4::placeOptions(int left, int top)
{
    move(twipsPoint(left, top));
}

std::optional<std::string> F4::selectedFace() const
{
    const int id = faces_->checkedId();
    // checkedId is -1 when no option is checked, which gives nothing.
    return id < 0 ? std::nullopt : std::optional<std::string>(FONT_FACES[size_t(id)]);
}

std::optional<int> F4::selectedSize() const
{
    const int id = sizes_->checkedId();
    return id < 0 ? std::nullopt : std::optional<int>(FONT_SIZES[size_t(id)]);
}

bool F4::stayOnTopTicked() const
{
    return stayOnTop_->isChecked();
}

bool F4::resetTicked() const
{
    return reset_->isChecked();
}

void F4::selectFace(const std::optional<std::string> &face)
{
    int id = -1;
    // A face not on the list, such as "Tahoma", or an empty optional, leaves id at -1, and all
    // options are unchecked.
    for (int i = 0; face && i < int(FONT_FACES.size()); ++i)
        if (*face == FONT_FACES[size_t(i)])
            id = i;
    // Checking an option fires idToggled, so the previews follow as they do on a click.
    checkOption(faces_, id);
}

void F4::selectSize(std::optional<int> points)
{
    int id = -1;
    for (int i = 0; points && i < int(FONT_SIZES.size()); ++i)
        if (*points == FONT_SIZES[size_t(i)])
            id = i;
    checkOption(sizes_, id);
}

void F4::setStayOnTopTicked(bool ticked)
{
    stayOnTop_->setChecked(ticked);
}

void F4::setResetTicked(bool ticked)
{
    reset_->setChecked(ticked);
}

void F4::setPreviewFace(const std::string &face)
{
    previewFace_ = face;
    showPreviewFont();
}

void F4::showPreviewFont()
{
    const QFont font = faceFont(previewFace_, previewPoints_);
    for (QLabel *preview : previews_)
        preview->setFont(font);
}

void F4::setPreviewTextColour(Preview preview, int32_t colour)
{
    QLabel *label = previews_[size_t(preview)];
    // The palette is copied, changed and set back. WindowText colours the "a", while Window fills
    // the background through autoFillBackground.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, qtColour(colour));
    label->setPalette(palette);
}

void F4::setPreviewBackColour(Preview preview, int32_t colour)
{
    QLabel *label = previews_[size_t(preview)];
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, qtColour(colour));
    label->setPalette(palette);
}

void F4::colourButton(ColourButton button)
{
    if (ctx_)
        chooseColour(*ctx_, button);
}

void F4::mouseMoveEvent(QMouseEvent *event)
{
    emit pointerAtRest();
    // Passing the event on to the base keeps QWidget's default handling.
    QWidget::mouseMoveEvent(event);
}

} // namespace kestrane
