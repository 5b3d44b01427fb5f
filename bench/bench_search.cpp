// The full-text search over the large library named by KESTRANE_BENCH_LIBRARY (made by
// make-large-library), for a key that occurs nowhere: every note's searched text is
// built and scanned to its end.
#include "search/Search.h"
#include "shell/MemoryViews.h"
#include "store/Notes.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>

using namespace kestrane;

namespace {

class QuietPrompter : public Prompter
{
public:
    Answer ask(const std::string &, const std::string &, Buttons) override { return Answer::Ok; }
};

class NoFileDialogs : public FileChooser
{
public:
    std::optional<std::string> chooseFileToOpen(const FileDialogRequest &) override { return {}; }
    std::optional<std::string> chooseFileToSave(const FileDialogRequest &) override { return {}; }
};

class PlainDesktop : public FileSystemServices
{
public:
    void openDocument(const std::string &) override { }
    bool startProgram(const std::string &) override { return false; }
    void makeTopmost(AppWindow) override { }
    void sendToBottom(AppWindow) override { }
    std::string documentsFolder() override { return "/tmp"; }
    std::string programFolder() override { return "/tmp/"; }
};

void BM_SearchKeyFoundNowhere(benchmark::State &state)
{
    const char *env = std::getenv("KESTRANE_BENCH_LIBRARY");
    const std::string path = env ? env : "/tmp/kestrane-bench/Large.dvk";
    const char *key = std::getenv("KESTRANE_BENCH_KEY");
    QuietPrompter prompter;
    NoFileDialogs files;
    PlainDesktop desktop;
    HeadlessSession session(prompter, files, desktop);
    session.state.currentFilePath = path;
    session.state.currentFileTitle = std::filesystem::path(path).filename().string();
    openLibrary(session.ctx);
    session.state.searchKey = key ? key : "quokka";
    int64_t bytes = 0;
    for (const RecordRow &row : session.state.recordTable)
        bytes += int64_t(row.title.size() + row.body.size() + row.category.size() + 8);
    for (auto _ : state) {
        searchNotes(session.ctx);
        benchmark::DoNotOptimize(session.state.matchTable.size());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_SearchKeyFoundNowhere)->Unit(benchmark::kMillisecond);

} // namespace
