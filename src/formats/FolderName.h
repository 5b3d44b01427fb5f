#pragma once
// Names read from a file (an attachment folder name in a record, a file name in a
// folder) are checked before they become part of a path.
#include <string_view>

namespace kestrane {

// True when the name can be joined to a path: not empty, no separator or zero byte, not
// "." or "..".
bool isSafeFolderName(std::string_view name);
// True when a note's attachment folder may have the name: a safe name that is not the
// library's kept deleted notes.
bool isAttachmentFolderName(std::string_view name);

} // namespace kestrane
