#pragma once
// What showing a note in the note window means for the state: the texts the boxes show are
// what the note is compared with to know whether it was changed.
#include "state/Context.h"

#include <string>

namespace kestrane {

// Puts a note's title and body (or empty texts) into the boxes, which take typing;
// nothing is changed yet.
void showNoteTexts(Context &ctx, const std::string &title, const std::string &body);
// No note is current: the boxes are empty and take no typing, so nothing typed is lost.
void showNoNote(Context &ctx);
// The boxes hold the note as it is stored now (shown or just saved): nothing is changed.
void markNoteUnchanged(Context &ctx);

} // namespace kestrane
