// The frame's part in the appearance: the windows that take the face, sizes and colours,
// and the dialogs whose opening applies the appearance again.
#include "shell/ui/MDIForm1.h"

#include "attachments/ui/AttachmentTree.h"
#include "attachments/ui/Links.h"
#include "categories/ui/CategoryMgr.h"
#include "platform/Colours.h"
#include "platform/Fonts.h"
#include "platform/Twips.h"
#include "settings/ui/F4.h"
#include "shell/ui/DeletedNotes.h"
#include "shell/ui/F1.h"
#include "shell/ui/FrameToolbar.h"
#include "shell/ui/Jotlets.h"
#include "shell/ui/Libname.h"

#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QStatusBar>
#include <QTreeWidget>

namespace kestrane {
namespace {

// Changes the Text and Base roles on a copy of the palette and writes it back, so its other roles
// stay as they were.
void colourBox(QWidget *box, int32_t text, int32_t back)
{
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, qtColour(text));
    palette.setColor(QPalette::Base, qtColour(back));
    box->setPalette(palette);
}

} // namespace

void MDIForm1::applyStartupAppearance()
{
    // Does nothing while no appearance_ is set.
    if (appearance_)
        kestrane::applyStartupAppearance(*appearance_);
}

QList<QWidget *> MDIForm1::faceTargets() const
{
    // The fixed frame windows first, then every adopted dialog in the order it was adopted; a
    // dialog adopted twice appears twice.
    return QList<QWidget *> { toolbar_,         menuBar(), statusBar(), navigator_,   editor_,
                              categoryManager_, libname_,  links_,      deletedNotes_ }
    + adoptedDialogs_;
}

void MDIForm1::adoptDialog(QWidget *dialog)
{
    // Recorded here so later face changes reach it, and also watched so opening it applies the
    // appearance again.
    adoptedDialogs_.append(dialog);
    applyAppearanceWhenOpened(dialog);
}

void MDIForm1::showAppearance(const AppearanceLook &look)
{
    if (look.faceToEveryControl) {
        // The face goes to every target only when the look asks; the status panels are then
        // refitted to the client area's width in twips.
        for (QWidget *window : faceTargets())
            giveFace(window, look.face);
        fitStatusPanels(pixelsToTwips(client_->width()), false);
    }
    // The title and body boxes take the face at their own sizes and colours whether or not the
    // flag is set.
    editor_->titleBox()->setFont(faceFont(look.face, look.titlePoints));
    colourBox(editor_->titleBox(), look.titleText, look.titleBack);
    editor_->bodyBox()->setFont(faceFont(look.face, look.bodyPoints));
    colourBox(editor_->bodyBox(), look.bodyText, look.bodyBack);
    // The pad takes the body's back colour only when the look asks for a backdrop.
    if (look.paintBackdrop)
        editor_->setPadColour(qtColour(look.bodyBack));
    // One font at the list size, set on the three navigator lists and both drawer trees.
    const QFont lists = faceFont(look.face, look.listPoints);
    for (QWidget *list : { static_cast<QWidget *>(navigator_->noteListView()),
                           static_cast<QWidget *>(navigator_->resultListView()),
                           static_cast<QWidget *>(navigator_->categoryTree()),
                           static_cast<QWidget *>(editor_->tree(Jotlets::FilesDrawer)),
                           static_cast<QWidget *>(editor_->tree(Jotlets::LinksDrawer)) })
        list->setFont(lists);
}

void MDIForm1::applyAppearanceWhenOpened(QWidget *window)
{
    // A null window is ignored.
    if (!window)
        return;
    appliedWhenOpened_.append(window);
    // The frame's event filter now sees the window's events.
    window->installEventFilter(this);
}

} // namespace kestrane
