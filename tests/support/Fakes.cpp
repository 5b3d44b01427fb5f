/*
 * Implements the scripted prompter, the scripted file chooser, the test desktop's program start
 * and the test session's set-up. Each scripted fake first records the request and then takes the
 * next answer from the front of its queue, so a test can check both what was asked and in what
 * order. When a queue is empty, the fake falls back to a fixed answer. The session constructor
 * makes a documents folder and a program folder inside its temporary folder and points the library
 * root into the documents folder.
 */
#include "Fakes.h"

#include <filesystem>

namespace kestrane::test {
namespace fs = std::filesystem;

Answer ScriptedPrompter::ask(const std::string &text, const std::string &caption, Buttons buttons)
{
    // The prompt is recorded before whileShown runs, so the callback already finds it at the back
    // of shown.
    shown.push_back({ text, caption, buttons });
    if (whileShown)
        whileShown();
    if (!answers.empty()) {
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    return buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
}

std::optional<std::string> ScriptedFileChooser::chooseFileToOpen(const FileDialogRequest &request)
{
    requests.push_back(request);
    if (openAnswers.empty())
        return std::nullopt;
    auto answer = openAnswers.front();
    openAnswers.pop_front();
    return answer;
}

std::optional<std::string> ScriptedFileChooser::chooseFileToSave(const FileDialogRequest &request)
{
    requests.push_back(request);
    if (saveAnswers.empty())
        return std::nullopt;
    auto answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
}

bool TestDesktop::startProgram(const std::string &fileName)
{
    started.push_back(fileName);
    // The name is recorded even when starting fails; success means only that the file exists in
    // the program folder.
    return fileExists(program + fileName);
}

TestSession::TestSession()
{
    // dir.path() ends with "/", so documents becomes <tmp>/Documents and program becomes
    // <tmp>/program/.
    desktop.documents = dir.path() + "Documents";
    desktop.program = dir.path() + "program/";
    fs::create_directories(desktop.documents + "/Kestrane Library");
    fs::create_directories(desktop.program);
    state.libraryRootPath = desktop.documents + "/Kestrane Library/";
}

} // namespace kestrane::test
