/*
 * Keeps the note window's change mark, Save button and character counter in step with edits. A
 * title edit first records whether the title differs from the shown title. followChanges then
 * combines that flag with a body comparison, so either box can mark the note dirty, and tells the
 * drafts object whether the note is edited or settled.
 */
#include "shell/NoteWindow.h"

#include "shell/Clipboard.h"

#include <algorithm>

namespace kestrane {
namespace {

void showCounter(Context &ctx, int target)
{
    if (target == TitleTarget)
        ctx.status.setNotesPanel(counterText(int(ctx.editor.title().size()), TITLE_LIMIT));
    else
        ctx.status.setNotesPanel(counterText(int(ctx.editor.body().size()), BODY_LIMIT));
}

void followChanges(Context &ctx)
{
    AppState &s = ctx.state;
    s.noteDirty = s.titleChanged || ctx.editor.body() != s.shownBody;
    ctx.toolbar.setSaveButtonEnabled(s.noteDirty);
    if (s.noteDirty)
        ctx.drafts.noteEdited();
    else
        ctx.drafts.noteSettled();
}

} // namespace

std::string counterText(int used, int limit)
{
    return std::to_string(used) + " characters used (" + std::to_string(limit - used)
        + " remaining)";
}

int roomLeft(int limit, int length, int selectionLength)
{
    // The selection is replaced, so it does not count against the limit: limit 60, length 58 and
    // selection 10 leave 60 - 48 = 12. A box already over its limit gives 0, never a negative
    // room.
    return std::max(0, limit - (length - selectionLength));
}

std::string fitInBox(const std::string &text, int limit, int length, int selectionLength)
{
    return fitToRoom(text, roomLeft(limit, length, selectionLength));
}

void onTitleEdited(Context &ctx)
{
    ctx.state.titleChanged = ctx.editor.title() != ctx.state.shownTitle;
    followChanges(ctx);
    showCounter(ctx, TitleTarget);
}

void onBodyEdited(Context &ctx)
{
    followChanges(ctx);
    showCounter(ctx, BodyTarget);
}

void onEditorKeyUp(Context &ctx, int target)
{
    showCounter(ctx, target);
}

void onTextElementFocused(Context &ctx, int target)
{
    ctx.state.focusTarget = target;
}

} // namespace kestrane
