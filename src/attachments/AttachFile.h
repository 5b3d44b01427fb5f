#pragma once
// Copying files into a note's attachment folder and deleting them there.
#include "state/Notice.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrane {

inline constexpr const char *DUPLICATE_FILE_QUESTION
    = "There is a duplicate file in the archive. Click OK to replace or Cancel to stop.";

enum class AttachOutcome {
    Attached,
    AlreadyThere, // the note's own file was chosen again: nothing to copy
    NameTaken, // a file of that name is attached: copied only when the user agrees
    Refused, // not copied, for the reason in the notice
};

struct AttachResult
{
    AttachOutcome outcome = AttachOutcome::Refused;
    std::optional<Notice> notice;
};

// Copies the file at path into a note's attachment folder (ending with "/"), replacing a
// file of that name only when `replace`. "Links.log" is refused, as it would replace the
// note's links; a copy that fails changes nothing.
AttachResult attachFileTo(const std::string &folder, const std::string &path, bool replace);

// Deletes an attached file of the note with this folder. Nothing happens for a name the
// note does not list. Returns whether the file is gone.
bool removeAttachedFile(const std::optional<std::string> &folder, const std::string &name);

} // namespace kestrane
