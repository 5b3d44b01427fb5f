#pragma once
// The two drawers of the note window and the links dialog: what their trees list, and what
// a click, a double-click, a drawer button or a dialog button does with the current note.
#include "formats/LinksFile.h"
#include "state/Context.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrane {

inline constexpr const char *FILES_PLACEHOLDER = "Double-click to add a file";
inline constexpr const char *LINKS_PLACEHOLDER = "Double-click to add a link";

// The trees' nodes for a note with this attachment folder; a tree with nothing to list
// gets its placeholder.
std::vector<AttachmentNode> fileNodes(const std::optional<std::string> &folder);
std::vector<AttachmentNode> linkNodes(const std::optional<std::string> &folder);

// The attachment folder of the note the note window shows; nothing when none is current
// or it has none.
std::optional<std::string> currentAttachmentFolder(const Context &ctx);

// Gives the shown note its attachment folder if it has none, showing what the change check
// found and telling a failure. Returns whether the note has its folder afterwards.
bool ensureAttachmentFolder(Context &ctx);

// Copies the file at path into the shown note's folder as if chosen in the dialog: asks
// before replacing a file of that name. Returns whether a file was copied.
bool attachChosenFile(Context &ctx, const std::string &path);

// Adds a typed link to the shown note (every blank removed), giving the note its folder
// first. Returns false when there is nothing to add, no folder could be had, or the append
// failed (which the user is told).
bool attachLink(Context &ctx, LinkType type, const std::string &text);

// Lists the current note's files and links in the drawers, forgets the nodes last clicked
// and closes a shown preview.
void fillAttachmentTrees(Context &ctx);

// File tree. A click on a node (with the node's text), then a click in the tree; a
// double-click adds a file to a note that lists none and opens the selected file otherwise.
void fileNodeClicked(Context &ctx, const std::string &name);
void fileTreeClicked(Context &ctx);
void fileTreeDoubleClicked(Context &ctx);
// After a choice from the result list: the first file node is chosen as if clicked.
void chooseFirstFile(Context &ctx);
// Files dragged from the file manager onto the files drawer, attached as if chosen.
void dropFilesOnDrawer(Context &ctx, const std::vector<std::string> &paths);

// Link tree. A click on the node of entry (from 1) with its text; a double-click adds a
// link to a note that lists none and opens the selected link otherwise.
void linkNodeClicked(Context &ctx, int entry, const std::string &text);
void linkTreeDoubleClicked(Context &ctx);

// The drawer buttons "Add file", "Delete selected file", "Delete selected link" and "Add
// link or e-mail". ("Copy selected link" is the copy command with the link tree focused.)
void addFileFromDrawer(Context &ctx);
void deleteSelectedFile(Context &ctx);
void deleteSelectedLink(Context &ctx);
void offerLinksDialog(Context &ctx);

// The links dialog: a box got the focus; an Attach button; the dialog was closed.
void linkBoxFocused(Context &ctx, LinkType type);
void attachLinkFromDialog(Context &ctx, LinkType type);
void linksDialogHidden(Context &ctx);

} // namespace kestrane
