#pragma once
// Printing the note shown in the note window (its text over as many pages as it needs, or
// one page with its previewed picture) and the calculator's history, on the printer chosen
// in the print dialog or in a preview first.
#include "printing/PrinterPort.h"
#include "state/AppState.h"
#include "state/Dialogs.h"
#include "state/PrintSources.h"
#include "state/Views.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrane {

// What printing reads and reaches.
struct PrintContext
{
    const AppState &state;
    NoteEditorView &editor;
    PicturePreview &picture;
    HistoryView &history;
    PrinterPort &printer;
    Prompter &prompter;
};

enum class PrintOutput { Printer, Preview };

// The shown note, unsaved edits included: with its picture when the preview shows one.
void printCurrentNote(PrintContext &ctx, PrintOutput output = PrintOutput::Printer);

// The calculation history with a space for notes.
void printHistory(PrintContext &ctx, PrintOutput output = PrintOutput::Printer);

// The toolbar's print button: the history while the calculator shows, the note otherwise.
void printCurrentContents(PrintContext &ctx);

} // namespace kestrane
