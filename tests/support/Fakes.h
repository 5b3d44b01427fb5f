#pragma once
// Fakes for logic tests: prompts answered from a script, file dialogs answered from a
// script, a desktop whose documents folder is a temporary folder.
#include "shell/LocalFiles.h"
#include "shell/MemoryViews.h"
#include "state/Dialogs.h"

#include <deque>
#include <filesystem>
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
    void openDocument(const std::string &pathOrAddress) override
    {
        opened.push_back(pathOrAddress);
    }
    bool startProgram(const std::string &fileName) override;
    void makeTopmost(AppWindow window) override { topmost.push_back(window); }
    void sendToBottom(AppWindow window) override { bottom.push_back(window); }
    std::string documentsFolder() override { return documents; }
    std::string programFolder() override { return program; }

    std::string documents;
    std::string program;
    std::vector<std::string> opened;
    std::vector<std::string> started;
    std::vector<AppWindow> topmost;
    std::vector<AppWindow> bottom;
};

// A temporary folder whose name is not plain ASCII, removed with the object.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    // The folder path ending with "/".
    std::string path() const { return path_.string() + "/"; }
    std::string operator/(const std::string &name) const { return path() + name; }

private:
    std::filesystem::path path_;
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
    Context &ctx = session.ctx;
    std::string root() const { return state.libraryRootPath; }
};

// While it lives, no file of this process may grow beyond the given size: writes past
// it fail as on a full disk (EFBIG), also for root, whom permissions do not stop.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(long long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
    long long previous_ = 0;
};

std::string readFileBytes(const std::string &path);
void writeFileBytes(const std::string &path, const std::string &bytes);

} // namespace kestrane::test
