#pragma once
// Fakes for printing logic: a printer that answers its dialog from a script and keeps the
// jobs it was given, the note window's picture preview and the calculator's history.
#include "shell/Printing.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace kestrane::test {

class RecordingPrinter : public PrinterPort
{
public:
    bool choosePrinter(const PrintDialogOptions &options) override
    {
        dialogs.push_back(options);
        events.push_back("dialog");
        const bool accept = answers.empty() || answers.front();
        if (!answers.empty())
            answers.pop_front();
        return accept;
    }
    void print(const PrintJob &job) override
    {
        printed.push_back(job);
        events.push_back("print");
    }
    void preview(const PrintJob &job) override
    {
        previewed.push_back(job);
        events.push_back("preview");
    }

    std::deque<bool> answers; // true prints, false cancels; empty prints
    std::vector<PrintDialogOptions> dialogs;
    std::vector<PrintJob> printed;
    std::vector<PrintJob> previewed;
    std::vector<std::string> events;
};

class StillPicture : public PicturePreview
{
public:
    std::optional<std::string> previewedPicture() const override { return path; }
    std::optional<std::string> path;
};

class ListedHistory : public HistoryView
{
public:
    bool calculatorShown() const override { return shown; }
    std::vector<std::string> selectEveryLine() override
    {
        ++walks;
        return lines;
    }
    void focusEntry() override { ++focused; }

    bool shown = false;
    std::vector<std::string> lines;
    int walks = 0;
    int focused = 0;
};

} // namespace kestrane::test
