/*
 * Puts texts into the note boxes and records them as the baseline that later edits are compared
 * with.
 */
#include "state/NoteShown.h"

namespace kestrane {

void showNoteTexts(Context &ctx, const std::string &title, const std::string &body)
{
    ctx.editor.setTitle(title);
    ctx.editor.setBody(body);
    markNoteUnchanged(ctx);
    ctx.editor.setEditable(true);
}

void showNoNote(Context &ctx)
{
    ctx.state.currentRecordNumber = 0;
    showNoteTexts(ctx, "", "");
    // Turned off after showNoteTexts turned it on.
    ctx.editor.setEditable(false);
}

void markNoteUnchanged(Context &ctx)
{
    AppState &s = ctx.state;
    s.shownTitle = ctx.editor.title();
    s.shownBody = ctx.editor.body();
    s.noteDirty = false;
    s.titleChanged = false;
    ctx.drafts.noteSettled();
}

} // namespace kestrane
