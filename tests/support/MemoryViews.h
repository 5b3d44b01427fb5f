/*
 * Declares in-memory versions of the navigator, editor, links dialog, frame parts and draft timer,
 * plus a session that owns one of each. The session also owns the state, the library, the local
 * file operations and the draft keeper, and joins them all in a Context. Each view stores what it
 * is told in public fields for tests to read. The navigator and editor also keep a pointer to the
 * Context, set by attach after construction, and through it they call the handlers that a click or
 * keystroke would. Before attach, they only record. Member order in HeadlessSession matters,
 * because later members are built from earlier ones.
 */
#pragma once
// Windows kept in memory, for tests that watch what the shell shows. Selecting an entry runs
// the same choice a click runs.
#include "shell/DraftKeeper.h"
#include "shell/LocalFiles.h"
#include "state/Context.h"
#include "store/Library.h"

#include <string>
#include <vector>

namespace kestrane {

class MemoryNavigator : public NavigatorView
{
public:
    // Until this runs, selectNote and selectResult only move the selection and reach no logic.
    void attach(Context &ctx) { ctx_ = &ctx; }

    // Replaces the whole list and clears the note selection.
    void setNoteList(const RecordTable &rows) override;
    int noteListCount() const override { return noteCount_; }
    int selectedNote() const override { return noteSelection; }
    void selectNote(int entry) override;
    // Moves the selection without running chooseNote; an entry past the end clears the selection
    // instead.
    void highlightNote(int entry) override { noteSelection = entry < noteCount_ ? entry : -1; }
    void moveNote(int from, int to, const std::string &title) override;
    void insertNote(int entry, const std::string &title) override;
    void removeNote(int entry) override;
    void setResultList(const std::vector<std::string> &titles) override;
    void selectResult(int entry) override;
    void highlightResult(int entry) override { resultSelection = entry; }
    // Switching lists only flips resultVisible; neither selection changes.
    void showNoteList() override { resultVisible = false; }
    void showResultList() override { resultVisible = true; }
    bool resultListVisible() const override { return resultVisible; }
    void setCategoryNodes(const std::vector<TreeNode> &nodes) override { categoryNodes = nodes; }
    void setVisible(bool shown) override { visible = shown; }

    // Whether the list keeps its titles in noteList; a command on the terminal shows none.
    bool keepTitles = true;
    // Titles in list order; they track the count only while keepTitles is true.
    std::vector<std::string> noteList;
    std::vector<std::string> resultList;
    // -1 when no note is selected.
    int noteSelection = -1;
    int resultSelection = -1;
    bool resultVisible = false;
    bool visible = false;
    std::vector<TreeNode> categoryNodes;

private:
    // Null until attach runs; the view does not own the context.
    Context *ctx_ = nullptr;
    // Counted apart from noteList, so the count stays right when titles are not kept.
    int noteCount_ = 0;
};

class MemoryEditor : public NoteEditorView
{
public:
    // Until this runs, setTitle and setBody change the text without running the edit handlers.
    void attach(Context &ctx) { ctx_ = &ctx; }

    std::string title() const override { return titleText; }
    std::string body() const override { return bodyText; }
    // A changed text is an edit, as in the real boxes.
    void setTitle(const std::string &title) override;
    void setBody(const std::string &body) override;
    void focusTitle() override { titleFocused = true; }
    void setEditable(bool on) override { editable = on; }
    void hidePreview() override { previewShown = false; }
    void fillAttachmentTrees() override;
    void hideAttachmentTrees() override { treesShown = false; }
    bool attachmentTreesShown() const override { return treesShown; }
    void setFileNodes(const std::vector<AttachmentNode> &nodes) override { fileNodes = nodes; }
    void setLinkNodes(const std::vector<AttachmentNode> &nodes) override { linkNodes = nodes; }
    // Selecting the first file node leaves no trace here.
    void selectFirstFileNode() override { }
    bool showPreview(const std::string &path, const std::string &) override;
    void setVisible(bool shown) override { visible = shown; }

    std::string titleText;
    std::string bodyText;
    bool titleFocused = false;
    // Starts true, unlike the other flags, which start false.
    bool editable = true;
    bool previewShown = false;
    bool treesShown = false;
    std::vector<AttachmentNode> fileNodes;
    std::vector<AttachmentNode> linkNodes;
    std::string previewPath;
    bool visible = false;

private:
    Context *ctx_ = nullptr;
};

// The links dialog kept in memory.
class MemoryLinksDialog : public LinksDialogView
{
public:
    // Indexing by the bool comparison puts the e-mail address box in boxes[1] and every other link
    // type in boxes[0].
    std::string boxText(LinkType type) const override { return boxes[type == EmailAddress]; }
    void setBoxText(LinkType type, const std::string &text) override
    {
        boxes[type == EmailAddress] = text;
    }
    void showDialog() override { shown = true; }
    void hideDialog() override { shown = false; }

    std::string boxes[2];
    bool shown = false;
};

// The frame's parts kept in memory: caption, status panels, toolbar, search box, pointer.
class MemoryFrame : public FrameView,
                    public StatusView,
                    public ToolbarView,
                    public SearchBoxView,
                    public BusyIndicator,
                    public PasswordGate
{
public:
    void setCaption(const std::string &text) override { caption = text; }
    void setVisible(bool shown) override { visible = shown; }
    void minimise() override { minimised = true; }
    void hideModuleWindows() override { moduleWindowsShown = false; }
    void setNotesPanel(const std::string &text) override { notesPanel = text; }
    std::string notesPanelText() const override { return notesPanel; }
    void setRecordsPanel(const std::string &text) override { recordsPanel = text; }
    // The mode is stored as given; it stays -1 until the first update.
    void updateToolbar(int mode) override { toolbarMode = mode; }
    void setSaveButtonEnabled(bool enabled) override { saveEnabled = enabled; }
    void setResetSearchEnabled(bool enabled) override { resetSearchEnabled = enabled; }
    void setResetSearchActive(bool active) override { resetSearchActive = active; }
    std::string searchText() const override { return searchBox; }
    void setSearchText(const std::string &text) override { searchBox = text; }
    void setBusy(bool on) override { busy = on; }
    // Remembers which file the password was asked for and marks the prompt as open until
    // closePasswordPrompt runs.
    void askLibraryPassword(const std::string &fileTitle) override
    {
        passwordAskedFor = fileTitle;
        passwordPromptShown = true;
    }
    // Counts the clears rather than setting a flag, so a test can tell how many times the box was
    // emptied.
    void clearPasswordBox() override { ++passwordBoxCleared; }
    void closePasswordPrompt() override { passwordPromptShown = false; }

    std::string caption;
    std::string notesPanel;
    std::string recordsPanel;
    int toolbarMode = -1;
    bool saveEnabled = false;
    bool busy = false;
    bool visible = false;
    bool minimised = false;
    bool moduleWindowsShown = false;
    std::string passwordAskedFor;
    bool passwordPromptShown = false;
    int passwordBoxCleared = 0;
    std::string searchBox;
    bool resetSearchEnabled = false;
    bool resetSearchActive = false;
};

// The draft timer, run out by hand.
class MemoryDraftTimer : public DraftTimer
{
public:
    // Only the interval is kept, and a later start replaces it.
    void start(int milliseconds) override { runningMs = milliseconds; }
    void stop() override { runningMs = 0; }

    // The time it was started with; 0 while it is stopped.
    int runningMs = 0;
};

// The state, the memory windows and the context that joins them.
struct HeadlessSession
{
    // The prompter, chooser and desktop services are held by reference, so they must outlive the
    // session.
    HeadlessSession(Prompter &prompter, FileChooser &files, DocumentOpener &opener,
                    WindowOrder &windowOrder, UserFolders &folders);
    // Not copyable, because the Context refers to this object's own members.
    HeadlessSession(const HeadlessSession &) = delete;
    HeadlessSession &operator=(const HeadlessSession &) = delete;

    AppState state;
    Library library;
    MemoryNavigator navigator;
    MemoryEditor editor;
    MemoryFrame frame;
    MemoryLinksDialog linksDialog;
    LocalFiles fileOps;
    // Keeps no drafts until it is started.
    MemoryDraftTimer draftTimer;
    // Declared after draftTimer, so the timer exists when the keeper is built from it.
    DraftKeeper drafts { draftTimer };
    // Declared last, so every member it refers to is built before it.
    Context ctx;
};

} // namespace kestrane
