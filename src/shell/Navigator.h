#pragma once
// The navigator's choices: a note from the note list or the result list, a category,
// the reset back to the full list; and the save and delete that keep its lists true.
#include "state/Context.h"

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

// Back to the full note list with its first note; empties the search box.
void resetSearch(Context &ctx);
// The reset button (toolbar button 6) also disables itself; the Edit menu's reset is
// resetSearch alone.
void resetSearchFromButton(Context &ctx);

// Saves the shown note; when a changed title sorted the list again and the navigator
// shows a result list, the filter runs again so the list shows what the table holds.
bool saveShownNote(Context &ctx);
// Deletes the shown note (asking first when confirm is set) and refilters a result list.
bool deleteShownNote(Context &ctx, bool confirm);

} // namespace kestrane
