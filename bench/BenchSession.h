#pragma once
// A session without windows or dialogs on the large library that make-large-library
// writes, for the in-process benchmarks.
#include "HeadlessDesktop.h"
#include "MemoryViews.h"
#include "shell/OpenLibrary.h"
#include "shell/Notes.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace kestrane::bench {

// KESTRANE_BENCH_LIBRARY, or the library bench/run-all makes.
inline std::string benchLibrary()
{
    const char *path = std::getenv("KESTRANE_BENCH_LIBRARY");
    return path ? path : "/tmp/kestrane-bench/Large.dvk";
}

class SilentPrompter : public Prompter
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

struct BenchSession
{
    SilentPrompter prompter;
    NoFileDialogs files;
    HeadlessDesktop desktop;
    HeadlessSession session { prompter, files, desktop, desktop, desktop };

    void open(const std::string &path)
    {
        session.state.currentFilePath = path;
        session.state.currentFileTitle = std::filesystem::path(path).filename().string();
        openLibrary(session.ctx);
    }
};

} // namespace kestrane::bench
