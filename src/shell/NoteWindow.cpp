#include "shell/NoteWindow.h"

namespace kestrane {

std::string counterText(int used, int limit)
{
    return std::to_string(used) + " characters used (" + std::to_string(limit - used)
        + " remaining)";
}

void onTitleEdited(Context &ctx)
{
    ctx.state.noteDirty = true;
    ctx.state.titleChanged = true;
    ctx.status.setNotesPanel(counterText(int(ctx.editor.title().size()), TITLE_LIMIT));
    ctx.toolbar.setSaveButtonEnabled(true);
}

void onBodyEdited(Context &ctx)
{
    ctx.state.noteDirty = true;
    ctx.status.setNotesPanel(counterText(int(ctx.editor.body().size()), BODY_LIMIT));
    ctx.toolbar.setSaveButtonEnabled(true);
}

void onEditorKeyDown(Context &ctx)
{
    ctx.state.noteDirty = true;
}

} // namespace kestrane
