// Every label, button, panel and column header shows its whole text at every face and size
// the options offer, at the default window size; where the room cannot grow the text is
// shortened with "..." and the tooltip holds it whole.
#include "ShellWindowFixture.h"
#include "attachments/ui/Links.h"
#include "categories/ui/CategoryMgr.h"
#include "platform/ElidedLabel.h"
#include "settings/ui/F4.h"
#include "shell/ModuleBars.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionHeader>
#include <QToolButton>
#include <QTreeWidget>

namespace kestrane::test {
namespace {

// Builds what a failure reports for one widget: its object name followed by the cut text in
// quotes, so the joined result names each offender.
QString nameOf(const QWidget *widget, const QString &text)
{
    return widget->objectName() + " \"" + text + "\"";
}

// A label whose text is wider (or, wrapped, taller) than the label, unless it is shortened
// with its whole text in the tooltip.
bool labelIsCut(const QLabel *label)
{
    if (label->text().isEmpty())
        return false;
    // An elided label passes only when its tooltip carries the full text; its width is not
    // measured, since shortening is the accepted way for it to fit.
    if (const auto *elided = dynamic_cast<const ElidedLabel *>(label); elided && elided->isElided())
        return elided->toolTip() != elided->text();
    // Wrapped text grows downward, so the height the label needs at its current width is compared
    // with the height it has.
    if (label->wordWrap())
        return label->heightForWidth(label->width()) > label->height();
    return label->sizeHint().width() > label->width();
}

// The room a button's style leaves for its text, against the text's width.
bool buttonIsCut(const QAbstractButton *button)
{
    QString text = button->text();
    // Ampersands mark mnemonics and are not drawn, so they are removed before measuring; otherwise
    // a text like &Save would be measured one character too wide.
    text.remove('&');
    if (text.isEmpty())
        return false;
    // Icon-only tool buttons draw no text, so their text can never be cut.
    if (const auto *tool = qobject_cast<const QToolButton *>(button);
        tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return false;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    // The style gives each button kind its own contents rectangle; push-button contents are the
    // default, and radio and check boxes use the area beside their indicator.
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QRadioButton *>(button))
        contents = QStyle::SE_RadioButtonContents;
    else if (qobject_cast<const QCheckBox *>(button))
        contents = QStyle::SE_CheckBoxContents;
    const QRect room = button->style()->subElementRect(contents, &option, button);
    int needed = button->fontMetrics().horizontalAdvance(text);
    // Only push-button contents hold the icon, so its width plus a 4-pixel gap is added; e.g. text
    // 60 wide with a 16-pixel icon needs 80.
    if (!button->icon().isNull() && contents == QStyle::SE_PushButtonContents)
        needed += button->iconSize().width() + 4;
    return needed > room.width();
}

QStringList cutHeaders(const QHeaderView *header)
{
    QStringList cut;
    for (int i = 0; i < header->count(); ++i) {
        QStyleOptionHeader option;
        option.initFrom(header);
        option.section = i;
        option.text = header->model()->headerData(i, header->orientation()).toString();
        // The style reports the width a section needs for its text; hidden sections are skipped
        // because their size is never seen.
        const QSize needed
            = header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header);
        if (!header->isSectionHidden(i) && needed.width() > header->sectionSize(i))
            cut << nameOf(header, option.text);
    }
    return cut;
}

// Every text shown cut short in a window.
QStringList cutTexts(QWidget *window)
{
    QStringList cut;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        // Widgets hidden within the window or zero wide show no text, so they are not checked.
        if (!widget->isVisibleTo(window) || widget->width() == 0)
            continue;
        if (const auto *label = qobject_cast<QLabel *>(widget); label && labelIsCut(label))
            cut << nameOf(label, label->text());
        if (const auto *button = qobject_cast<QAbstractButton *>(widget);
            button && buttonIsCut(button))
            cut << nameOf(button, button->text());
        if (const auto *header = qobject_cast<QHeaderView *>(widget))
            cut << cutHeaders(header);
    }
    return cut;
}

class TextsFit : public ShellWindows
{
protected:
    // Opens the options module, clicks the face button and the size button by their OptionN names,
    // then the button named Command2, and processes events so the new layout is in place before
    // anything is measured.
    void apply(int face, int size)
    {
        QTest::mouseClick(navigator().moduleBar(OptionsModule), Qt::LeftButton);
        for (const QString &name : { QString("Option%1").arg(face), QString("Option%1").arg(size),
                                     QString("Command2") }) {
            auto *button = frame().optionsWindow()->findChild<QAbstractButton *>(name);
            // A fatal failure here returns from this helper only, but it is still recorded against
            // the test.
            ASSERT_NE(button, nullptr) << name.toStdString();
            button->click();
        }
        QApplication::processEvents();
    }
    // Shows the manager's assigning part, with the chosen category's name.
    void chooseCategory()
    {
        auto *tree = frame().categoryManager()->findChild<QTreeWidget *>("TreeView1");
        ASSERT_NE(tree, nullptr);
        // Clicks the centre of the first top-level item, so the manager has a chosen category
        // while it is measured.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                          tree->visualItemRect(tree->topLevelItem(0)).center());
    }
    // What is cut in each module's view of the frame and in the links dialog.
    std::string cutEverywhere()
    {
        QStringList cut;
        // Each module shows different controls, so each module bar is clicked in turn and the
        // whole frame measured each time.
        for (int module : { NotepadModule, CategoryModule, CalculatorModule, OptionsModule }) {
            QTest::mouseClick(navigator().moduleBar(module), Qt::LeftButton);
            if (module == CategoryModule)
                chooseCategory();
            cut << cutTexts(&frame());
        }
        // The notepad module is shown again before the links dialog opens; the dialog is then
        // measured on its own and hidden.
        QTest::mouseClick(navigator().moduleBar(NotepadModule), Qt::LeftButton);
        Links *links = frame().linksDialog();
        links->showDialog();
        cut << cutTexts(links);
        links->hide();
        // A control visible in several modules would be listed once per module; duplicates are
        // dropped, and an empty join means nothing was cut.
        cut.removeDuplicates();
        return cut.join("; ").toStdString();
    }
};

TEST_F(TextsFit, EveryTextIsWholeOrShortenedWithItsTooltipAtEveryFaceAndSize)
{
    const char *faces[] = { "Arial", "MS Sans Serif", "Courier", "Comic Sans MS" };
    const char *sizes[] = { "Small", "Medium", "Large" };
    // Face buttons are Option1 to Option4 and size buttons Option5 to Option7, matching the arrays
    // through face - 1 and size - 5; e.g. face 3 and size 6 report Courier, Medium.
    for (int face = 1; face <= 4; ++face)
        for (int size = 5; size <= 7; ++size) {
            apply(face, size);
            EXPECT_EQ(cutEverywhere(), "") << faces[face - 1] << ", " << sizes[size - 5];
        }
}

TEST_F(TextsFit, ALongMessageIsShortenedAndReadWholeInItsTooltip)
{
    // Three hundred characters are too wide for the panel at the default window size, so it must
    // be elided with the whole message as tooltip.
    const std::string message(300, 'x');
    frame().setNotesPanel(message);
    auto *panel = frame().findChild<ElidedLabel *>("Notes");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isElided());
    EXPECT_EQ(panel->toolTip(), QString::fromStdString(message));
    // A short text fits again, and the tooltip must be cleared rather than keep the long message.
    frame().setNotesPanel("6 Records");
    EXPECT_FALSE(panel->isElided());
    EXPECT_EQ(panel->toolTip(), QString());
}

} // namespace
} // namespace kestrane::test
