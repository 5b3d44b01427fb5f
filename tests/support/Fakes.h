#pragma once
// Fakes for logic tests: prompts answered from a script, file dialogs answered from a
// script, a desktop whose documents folder is a temporary folder, a clipboard in memory,
// the add-notes window's list in memory.
#include "Files.h"
#include "MemoryViews.h"
#include "shell/AddNotes.h"
#include "shell/Clipboard.h"
#include "shell/LocalFiles.h"
#include "shell/StartUp.h"
#include "state/Dialogs.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kestrane::test {

struct Prompt
{
    std::string text;
    std::string caption;
    Buttons buttons;
};

class ScriptedPrompter : public Prompter
{
public:
    // Answers in order; when the script is empty, OK for a plain message, Cancel otherwise.
    Answer ask(const std::string &text, const std::string &caption, Buttons buttons) override;
    std::deque<Answer> answers;
    std::vector<Prompt> shown;
    // Called as each message stands, to look at the windows behind it.
    std::function<void()> whileShown;
};

class ScriptedFileChooser : public FileChooser
{
public:
    std::optional<std::string> chooseFileToOpen(const FileDialogRequest &request) override;
    std::optional<std::string> chooseFileToSave(const FileDialogRequest &request) override;
    std::deque<std::optional<std::string>> openAnswers;
    std::deque<std::optional<std::string>> saveAnswers;
    std::vector<FileDialogRequest> requests;
};

// The desktop's services, recording what was asked of them; the file operations are real.
class TestDesktop : public DocumentOpener, public WindowOrder, public UserFolders, public LocalFiles
{
public:
    std::string openDocument(const std::string &pathOrAddress) override
    {
        opened.push_back(pathOrAddress);
        return openFailure;
    }
    bool startProgram(const std::string &fileName) override;
    void makeTopmost(AppWindow window) override { topmost.push_back(window); }
    void sendToBottom(AppWindow window) override { bottom.push_back(window); }
    void endTopmost(AppWindow window) override { topmostEnded.push_back(window); }
    std::string documentsFolder() override { return documents; }
    std::string programFolder() override { return program; }

    std::string documents;
    std::string program;
    std::string openFailure; // what openDocument answers: "" for opened
    std::vector<std::string> opened;
    std::vector<std::string> started;
    std::vector<AppWindow> topmost;
    std::vector<AppWindow> bottom;
    std::vector<AppWindow> topmostEnded;
};

class MemoryClipboard : public Clipboard
{
public:
    std::string text() const override { return content; }
    void setText(const std::string &text) override { content = text; }
    void clear() override { content.clear(); }
    std::string content;
};

// The main window's size, kept in memory.
struct FakeGeometry : FrameGeometry
{
    bool isMaximised() const override { return maximised; }
    double widthTwips() const override { return width; }
    double heightTwips() const override { return height; }
    void maximise() override { maximised = true; }
    void setNormalSize(int w, int h) override
    {
        maximised = false;
        width = w;
        height = h;
    }
    bool maximised = false;
    double width = 0;
    double height = 0;
};

// The add-notes window's list records what it shows; selecting an entry acts as the click
// does once ctx is set.
class FakeSourceList : public AddNotesView
{
public:
    void setSourceTitles(const std::vector<std::string> &shown) override
    {
        titles = shown;
        selected = -1;
    }
    void selectSourceEntry(int entry) override
    {
        selected = entry;
        if (ctx && entry >= 0)
            chooseSourceNote(*ctx, *this, entry);
    }
    void setAddEnabled(bool enabled) override { addEnabled = enabled; }

    Context *ctx = nullptr;
    std::vector<std::string> titles;
    int selected = -1;
    bool addEnabled = false;
};

// A headless program: memory windows, scripted dialogs and a temporary documents folder
// whose "Kestrane Library" root exists.
struct TestSession
{
    TestSession();
    ScriptedPrompter prompter;
    ScriptedFileChooser files;
    TestDesktop desktop;
    TempDir dir;
    HeadlessSession session { prompter, files, desktop, desktop, desktop };
    AppState &state = session.state;
    Library &library = session.library;
    Context &ctx = session.ctx;
    std::string root() const { return state.libraryRootPath; }
};

} // namespace kestrane::test
