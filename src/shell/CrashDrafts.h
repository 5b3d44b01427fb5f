#pragma once
// The crash draft of the shown note: written when the note window's timer runs out, and
// offered back when its library opens after the window that wrote it crashed or was
// killed.
#include "state/Context.h"

namespace kestrane {

// The draft timer ran out: the shown note's unsaved title and body go into this window's
// draft (or its draft goes, when nothing is unsaved).
void keepShownNoteDraft(Context &ctx);

// Run once a library is open and loaded (after its password, for a protected one): one
// draft of it that a crashed window left is offered, naming its note ("Kestrane closed
// before the note "Beta" was saved. Restore the unsaved text?"). Yes shows the text as an
// unsaved edit of the same note when that note is unchanged since, or else of a new note;
// No lets it go. Other drafts wait for the next open.
void offerLeftDrafts(Context &ctx);

} // namespace kestrane
