/*
 * Moves text between the clipboard and the element named by AppState::focusTarget, and cuts pasted
 * text to the room the title or body has left.
 */
#include "shell/Clipboard.h"

#include "formats/StoredText.h"
#include "formats/Text.h"
#include "shell/NoteWindow.h"
#include "state/StayOnTop.h"

#include <algorithm>

namespace kestrane {

// Clearing first means that a focus on any other element leaves the clipboard empty and returns
// false.
bool copySelection(const AppState &state, const TextTargets &targets, Clipboard &clipboard)
{
    clipboard.clear();
    const int target = state.focusTarget;
    if (target == TitleTarget || target == BodyTarget || target == SearchTarget
        || target == LinkTarget)
        clipboard.setText(targets.selectedText(target));
    return !clipboard.text().empty();
}

bool copyCommand(Context &ctx, const TextTargets &targets, Clipboard &clipboard)
{
    const bool pasteAvailable = copySelection(ctx.state, targets, clipboard);
    frameOnTopAgain(ctx);
    return pasteAvailable;
}

// Only the body's line breaks are made CR LF before fitting. fitInBox gets the current length and
// the length of the selection the paste replaces. The search box takes the text unfitted, and
// other targets take nothing.
void pasteClipboard(Context &ctx, TextTargets &targets, const Clipboard &clipboard)
{
    const int target = ctx.state.focusTarget;
    const std::string text = clipboard.text();
    if (target == TitleTarget || target == BodyTarget) {
        const bool title = target == TitleTarget;
        const std::string fitting
            = fitInBox(title ? text : withCrLf(text), title ? TITLE_LIMIT : BODY_LIMIT,
                       targets.textLength(target), targets.selectionLength(target));
        targets.replaceSelection(target, fitting);
        title ? onTitleEdited(ctx) : onBodyEdited(ctx);
    } else if (target == SearchTarget) {
        targets.replaceSelection(target, text);
    }
}

// If wholeCharactersWithin gives 3 for "ab\r\ncd", text[2] is the CR and text[3] the LF, so the
// cut moves back to 2 and "ab" is returned.
std::string fitToRoom(const std::string &text, int room)
{
    if (room <= 0)
        return {};
    if (int(text.size()) <= room)
        return text;
    size_t cut = wholeCharactersWithin(text, size_t(room));
    if (cut > 0 && text[cut - 1] == '\r' && text[cut] == '\n')
        --cut;
    return text.substr(0, cut);
}

std::string wordForClipboard(const std::string &selection)
{
    return trimBlanks(selection);
}

} // namespace kestrane
