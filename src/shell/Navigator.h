#pragma once
// The navigator's choices: a note from the note list or the result list.
#include "store/Context.h"

#include <string>

namespace kestrane {

// Entry k (from 0) of the note list was chosen: saves a dirty note, shows row k + 1.
void chooseNote(Context &ctx, int entry);
// Entry k (from 0) of the result list was chosen: shows the note of MatchTable row k + 1.
void chooseMatch(Context &ctx, int entry);
// A node of the category tree was chosen: filters the list by that category, or shows
// every note for "All Records". New notes take the category.
void chooseCategory(Context &ctx, const std::string &nodeText);

} // namespace kestrane
