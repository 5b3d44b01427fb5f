#include "Fakes.h"

#include <atomic>
#include <csignal>
#include <fstream>
#include <iterator>
#include <sys/resource.h>
#include <unistd.h>

namespace kestrane::test {
namespace fs = std::filesystem;

Answer ScriptedPrompter::ask(const std::string &text, const std::string &caption, Buttons buttons)
{
    shown.push_back({ text, caption, buttons });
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
    return fileExists(program + fileName);
}

TempDir::TempDir()
{
    static std::atomic<int> counter { 0 };
    path_ = fs::temp_directory_path()
        / ("kestrane-tëst-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempDir::~TempDir()
{
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

TestSession::TestSession()
{
    desktop.documents = dir.path() + "Documents";
    desktop.program = dir.path() + "program/";
    fs::create_directories(desktop.documents + "/Kestrane Library");
    fs::create_directories(desktop.program);
    state.libraryRootPath = desktop.documents + "/Kestrane Library/";
}

FileSizeLimit::FileSizeLimit(long long bytes)
{
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    previous_ = (long long)limit.rlim_cur;
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit {};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(previous_);
    setrlimit(RLIMIT_FSIZE, &limit);
}

std::string readFileBytes(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFileBytes(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

} // namespace kestrane::test
