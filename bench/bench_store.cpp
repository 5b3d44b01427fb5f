// In-process timings of the store's hot paths on the large library named by
// KESTRANE_BENCH_LIBRARY (made by make-large-library).
#include "shell/MemoryViews.h"
#include "store/LibraryFile.h"
#include "store/Notes.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

using namespace kestrane;

namespace {

class SilentPrompter : public Prompter
{
public:
    Answer ask(const std::string &, const std::string &, Buttons) override { return Answer::Ok; }
};

class NoFiles : public FileChooser
{
public:
    std::optional<std::string> chooseFileToOpen(const FileDialogRequest &) override { return {}; }
    std::optional<std::string> chooseFileToSave(const FileDialogRequest &) override { return {}; }
};

class NoDesktop : public FileSystemServices
{
public:
    void openDocument(const std::string &) override { }
    bool startProgram(const std::string &) override { return false; }
    void makeTopmost(AppWindow) override { }
    void sendToBottom(AppWindow) override { }
    std::string documentsFolder() override { return "/tmp"; }
    std::string programFolder() override { return "/tmp/"; }
};

std::string benchLibrary()
{
    const char *path = std::getenv("KESTRANE_BENCH_LIBRARY");
    return path ? path : "/tmp/kestrane-bench/Large.dvk";
}

void BM_OpenLargeLibrary(benchmark::State &state)
{
    SilentPrompter prompter;
    NoFiles files;
    NoDesktop desktop;
    for (auto _ : state) {
        HeadlessSession session(prompter, files, desktop);
        session.state.currentFilePath = benchLibrary();
        session.state.currentFileTitle = std::filesystem::path(benchLibrary()).filename().string();
        openLibrary(session.ctx);
        benchmark::DoNotOptimize(session.state.recordTable.data());
    }
}
BENCHMARK(BM_OpenLargeLibrary)->Unit(benchmark::kMillisecond);

// Deleting the first note of the open library, as the program does it: every later record
// moves down one place, the file is flushed to disk, and the table is read again.
void BM_DeleteFirstNote(benchmark::State &state)
{
    SilentPrompter prompter;
    NoFiles files;
    NoDesktop desktop;
    const auto work = std::filesystem::path(benchLibrary()).parent_path() / "Deleting.dvk";
    HeadlessSession session(prompter, files, desktop);
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(benchLibrary(), work,
                                   std::filesystem::copy_options::overwrite_existing);
        ::sync(); // the library starts out on disk, as a library being edited is
        session.state.currentFilePath = work.string();
        session.state.currentFileTitle = work.filename().string();
        openLibrary(session.ctx);
        session.state.currentRecordNumber = 2;
        state.ResumeTiming();
        deleteNote(session.ctx);
    }
    std::filesystem::remove(work);
}
BENCHMARK(BM_DeleteFirstNote)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_DecodeBody(benchmark::State &state)
{
    NoteRecord record;
    storeText(record.body, std::string(BODY_WIDTH, 'x'), FieldKind::Shifted);
    for (auto _ : state)
        benchmark::DoNotOptimize(loadText(record.body, FieldKind::Shifted));
    state.SetBytesProcessed(int64_t(state.iterations()) * BODY_WIDTH);
}
BENCHMARK(BM_DecodeBody);

} // namespace
