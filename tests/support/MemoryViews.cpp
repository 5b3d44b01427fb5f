/*
 * Implements the memory navigator and the memory editor so that changes reach the program logic as
 * real controls would. Once attach has given them the context, selecting a note or a search result
 * runs chooseNote or chooseMatch, and changing the title or body runs the edit handlers. The
 * navigator follows its selection through moves, inserts and removals as a list control would.
 * HeadlessSession joins its own state and windows, plus the desktop services it is given, into one
 * Context.
 */
#include "MemoryViews.h"

#include "shell/AttachmentPanels.h"

#include "shell/Navigator.h"
#include "shell/NoteWindow.h"

namespace kestrane {

void MemoryNavigator::setNoteList(const RecordTable &rows)
{
    // The count comes from the rows even when keepTitles is off and noteList stays empty.
    noteCount_ = int(rows.size());
    noteList.clear();
    if (keepTitles)
        for (const RecordRow &row : rows)
            noteList.push_back(row.title.str());
    noteSelection = -1;
}

void MemoryNavigator::selectNote(int entry)
{
    // Selecting the entry already selected does nothing, and entries past the end are ignored.
    if (entry == noteSelection || entry >= noteCount_)
        return;
    noteSelection = entry;
    if (entry < 0 || !ctx_)
        return;
    // The list keeps the entry of the note shown, as the program's list does.
    const int shown = chooseNote(*ctx_, entry);
    // A shown entry outside the list leaves the selection on the entry that was clicked.
    if (shown >= 0 && shown < noteCount_)
        noteSelection = shown;
}

// Example: moving entry 1 to entry 3 while entry 2 is selected moves the selection to 1; moving
// entry 4 to entry 2 while entry 3 is selected moves it to 4.
void MemoryNavigator::moveNote(int from, int to, const std::string &title)
{
    // The selection follows its note, as in the program's list.
    if (noteSelection == from)
        noteSelection = to;
    else if (from < noteSelection && noteSelection <= to)
        --noteSelection;
    else if (to <= noteSelection && noteSelection < from)
        ++noteSelection;
    if (!keepTitles)
        return;
    // Erasing first and then inserting at to leaves the title at index to of the list after the
    // move.
    noteList.erase(noteList.begin() + from);
    noteList.insert(noteList.begin() + to, title);
}

void MemoryNavigator::insertNote(int entry, const std::string &title)
{
    ++noteCount_;
    // Inserting at or above the selected entry pushes the selection down by one.
    if (noteSelection >= entry)
        ++noteSelection;
    if (keepTitles)
        noteList.insert(noteList.begin() + entry, title);
}

void MemoryNavigator::removeNote(int entry)
{
    --noteCount_;
    // Removing the selected note leaves no note selected.
    if (noteSelection == entry)
        noteSelection = -1;
    else if (noteSelection > entry)
        --noteSelection;
    if (keepTitles)
        noteList.erase(noteList.begin() + entry);
}

void MemoryNavigator::setResultList(const std::vector<std::string> &titles)
{
    resultList = titles;
    resultSelection = -1;
}

void MemoryNavigator::selectResult(int entry)
{
    if (entry == resultSelection || entry >= int(resultList.size()))
        return;
    resultSelection = entry;
    if (entry < 0 || !ctx_)
        return;
    const int shown = chooseMatch(*ctx_, entry);
    if (shown >= 0 && shown < int(resultList.size()))
        resultSelection = shown;
}

void MemoryEditor::setTitle(const std::string &title)
{
    if (title == titleText)
        return;
    titleText = title;
    // The handler runs after the text is stored, so it reads the new title back through this view.
    if (ctx_)
        onTitleEdited(*ctx_);
}

void MemoryEditor::setBody(const std::string &body)
{
    if (body == bodyText)
        return;
    bodyText = body;
    if (ctx_)
        onBodyEdited(*ctx_);
}

void MemoryEditor::fillAttachmentTrees()
{
    treesShown = true;
    // The qualified name calls the shell's free function and not this member, which would call
    // itself.
    if (ctx_)
        kestrane::fillAttachmentTrees(*ctx_);
}

bool MemoryEditor::showPreview(const std::string &path, const std::string &)
{
    previewPath = path;
    previewShown = true;
    // Every preview is reported as shown, whatever the path.
    return true;
}

HeadlessSession::HeadlessSession(Prompter &prompter, FileChooser &files, DocumentOpener &opener,
                                 WindowOrder &windowOrder, UserFolders &folders)
    : ctx { state, library,  navigator, editor,      frame,  frame,       frame,   frame,   frame,
            frame, prompter, files,     linksDialog, opener, windowOrder, folders, fileOps, drafts }
{
    // Attaching happens in the body, once ctx is built, so the navigator and editor can run
    // handlers through it.
    navigator.attach(ctx);
    editor.attach(ctx);
}

} // namespace kestrane
