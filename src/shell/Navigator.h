#pragma once
// The navigator's choices: a note from the note list or the result list.
#include "store/Context.h"

#include <string>

namespace kestrane {

// Entry k (from 0) of the note list was chosen: saves a dirty note, then shows the chosen
// note. Returns the entry of the note shown afterwards, which the list keeps selected: the
// chosen note's new entry when the save sorted the list again, the current note's entry
// when the save failed.
int chooseNote(Context &ctx, int entry);
// Entry k (from 0) of the result list was chosen: shows the note of MatchTable row k + 1.
// Returns the entry shown afterwards, as chooseNote does (-1 when none of the list is).
int chooseMatch(Context &ctx, int entry);
// A node of the category tree was chosen: filters the list by that category, or shows
// every note for "All Records". New notes take the category.
void chooseCategory(Context &ctx, const std::string &nodeText);

} // namespace kestrane
