#pragma once
// What the store, the navigator logic and the search need of the navigator and the note
// window. The real windows implement these with widgets; tests and the command-line tool
// with memory.
#include "formats/LinksFile.h"
#include "state/RecordTable.h"

#include <string>
#include <vector>

namespace kestrane {

// A node of a category tree: key "r1-<position>", text the category name.
struct TreeNode
{
    std::string key;
    std::string text;
};

// A node of a drawer's tree: key "r1-<position>", the file name (as on disk) or the link
// (Windows-1252), and the index of its icon (FileKind.h's TreeIcon).
struct AttachmentNode
{
    std::string key;
    std::string text;
    int icon = 0;
};

// The navigator panel: its note list, its result list and its category tree.
class NavigatorView
{
public:
    virtual ~NavigatorView() = default;

    // Replaces the note list's entries with the rows' titles in one go; no entry is selected
    // afterwards.
    virtual void setNoteList(const RecordTable &rows) = 0;
    virtual int noteListCount() const = 0;
    virtual int selectedNote() const = 0; // -1 when none
    // Selects entry k (from 0); when that changes the selection the navigator shows the
    // note (chooseNote), exactly as a click does. -1 clears the selection.
    virtual void selectNote(int entry) = 0;
    // Marks entry k selected without choosing it: its note is shown already (-1: none).
    virtual void highlightNote(int entry) = 0;
    // The list follows one row of the table: entry `from` (from 0) now stands at `to` with
    // this title (the same entry for a title changed in place); an entry inserted; one
    // removed. No note is chosen by it.
    virtual void moveNote(int from, int to, const std::string &title) = 0;
    virtual void insertNote(int entry, const std::string &title) = 0;
    virtual void removeNote(int entry) = 0;

    // The result list of a search or filter, shown in the note list's place.
    virtual void setResultList(const std::vector<std::string> &titles) = 0;
    // As selectNote, for the result list (chooseMatch).
    virtual void selectResult(int entry) = 0;
    // As highlightNote, for the result list.
    virtual void highlightResult(int entry) = 0;
    virtual void showNoteList() = 0; // hides the result list
    virtual void showResultList() = 0; // hides the note list
    virtual bool resultListVisible() const = 0;

    virtual void setCategoryNodes(const std::vector<TreeNode> &nodes) = 0;
    virtual void setVisible(bool visible) = 0;
};

// The note window: title box, body box, attachment trees and picture preview.
class NoteEditorView
{
public:
    virtual ~NoteEditorView() = default;
    // Windows-1252 texts. Setting a text is a change like typing (the window marks the
    // note dirty); the caller clears the marks afterwards where a note is shown.
    virtual std::string title() const = 0;
    virtual std::string body() const = 0;
    virtual void setTitle(const std::string &title) = 0;
    virtual void setBody(const std::string &body) = 0;
    virtual void focusTitle() = 0;
    // The title and body boxes take typing only while a note is current.
    virtual void setEditable(bool editable) = 0;
    // Closes a shown picture preview and shows the body box.
    virtual void hidePreview() = 0;
    // Fills the files and links trees for the current row (placeholders when it has none).
    virtual void fillAttachmentTrees() = 0;
    virtual void hideAttachmentTrees() = 0;
    virtual bool attachmentTreesShown() const = 0;
    virtual void setFileNodes(const std::vector<AttachmentNode> &nodes) = 0;
    virtual void setLinkNodes(const std::vector<AttachmentNode> &nodes) = 0;
    virtual void selectFirstFileNode() = 0;
    // Shows the picture at path, read as format (a picture ending of FileKind.h), in the
    // body box's place. False, with the body box left shown, when it cannot be read.
    virtual bool showPreview(const std::string &path, const std::string &format) = 0;
    virtual void setVisible(bool visible) = 0;
};

// The links dialog "Attach links": a box for a web link and one for an e-mail address.
class LinksDialogView
{
public:
    virtual ~LinksDialogView() = default;
    // Windows-1252 texts.
    virtual std::string boxText(LinkType type) const = 0;
    virtual void setBoxText(LinkType type, const std::string &text) = 0;
    // Shown in the middle of the main window, in front of it; it does not block.
    virtual void showDialog() = 0;
    virtual void hideDialog() = 0;
};

} // namespace kestrane
