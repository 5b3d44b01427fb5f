#pragma once
// The navigator's choices: a note from the note list or the result list.
#include "store/Context.h"

namespace kestrane {

// Entry k (from 0) of the note list was chosen: saves a dirty note, shows row k + 1.
void chooseNote(Context &ctx, int entry);
// Entry k (from 0) of the result list was chosen: shows the note of MatchTable row k + 1.
void chooseMatch(Context &ctx, int entry);

} // namespace kestrane
