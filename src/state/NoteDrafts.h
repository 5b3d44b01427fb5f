#pragma once
// The crash draft of the shown note, as the operations reach it: kept in the user's state
// folder while the note has unsaved changes, gone once it is saved or let go. A draft that
// a window left behind (it crashed or was killed) is offered back when its library opens.
#include "formats/DraftFile.h"

#include <optional>
#include <string>

namespace kestrane {

class NoteDrafts
{
public:
    virtual ~NoteDrafts() = default;
    // The note window's texts changed: the draft is written a few seconds after the last
    // change, so typing does not wait for the disk.
    virtual void noteEdited() = 0;
    // The boxes hold the note as stored (shown, saved, or its changes let go): the draft goes.
    virtual void noteSettled() = 0;
    // Replaces this window's draft with this one. Throws StoreError.
    virtual void keep(const NoteDraft &draft) = 0;
    // The library of the newest draft that a window which is no longer running left.
    virtual std::optional<std::string> leftLibrary() = 0;
    // Takes over one draft of this library that a window which is no longer running left:
    // it becomes this window's draft, so no other window offers it too.
    virtual std::optional<NoteDraft> claimLeft(const std::string &libraryPath) = 0;
    // Leaves this window's draft as one left behind, to be offered again at a later open.
    virtual void giveBack() = 0;
};

} // namespace kestrane
