#include "store/Library.h"

#include "categories/CategoryFile.h"
#include "store/Cp1252.h"
#include "store/LibraryFile.h"
#include "store/Notes.h"
#include "store/Text.h"

#include <filesystem>

namespace kestrane {
namespace {

constexpr const char *kFirstTitle = "Enter Subject Title";
constexpr const char *kFirstBody = "Enter notes here.";
constexpr const char *kTempBody = "This is a temporary file. Please save with a new name.";

void writeFirstNote(AppState &s)
{
    LibraryFile file(s.currentFilePath, LibraryFile::Mode::OpenOrCreate);
    file.updateHeaderCount(2);
    NoteRecord record = file.readRecord(2);
    record.number = 2;
    storeText(record.title, kFirstTitle, FieldKind::Shifted);
    storeText(record.body, s.currentFileTitle == TEMP_LIBRARY_TITLE ? kTempBody : kFirstBody,
              FieldKind::Shifted);
    file.writeRecord(2, record);
    file.close();
}

std::string fileNameOf(const std::string &path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void tellOpenFailed(Context &ctx, const StoreError &error)
{
    ctx.prompter.ask("The library could not be opened.\n" + utf8ToCp1252(error.what()), "Error",
                     Buttons::Ok);
}

// Opens the library named in the state without falling back to the temporary one.
bool tryOpen(Context &ctx)
{
    try {
        openLibraryFile(ctx);
    } catch (const LibraryLocked &) {
    } catch (const StoreError &error) {
        tellOpenFailed(ctx, error);
        return false;
    }
    return true;
}

} // namespace

void showLibraryWindows(Context &ctx)
{
    ctx.navigator.setVisible(true);
    ctx.editor.setVisible(true);
    ctx.frame.setVisible(true);
}

void createLibrary(Context &ctx)
{
    AppState &s = ctx.state;
    ctx.desktop.makeFolder(s.libraryRootPath + s.libraryFolderName);
    s.lastRecordNumber = 2;
    s.currentRecordNumber = 2;
    s.currentFilePath = s.libraryRootPath + s.currentFileTitle;
    deriveLibraryPaths(s);
    ctx.frame.setCaption("Kestrane - " + utf8ToCp1252(s.currentFileTitle));
    s.noteDirty = false;
    try {
        writeFirstNote(s);
    } catch (const StoreError &) {
        // Skipped like every failing step here; the load below shows what the file holds.
    }
    s.categoryCount = 0;
    addCategory(ctx, ALL_RECORDS);
    try {
        loadLibrary(ctx);
    } catch (const StoreError &) {
        return;
    }
    ctx.navigator.showNoteList();
}

void openTempLibrary(Context &ctx)
{
    ctx.state.currentFileTitle = TEMP_LIBRARY_TITLE;
    ctx.state.libraryFolderName = "Temp Library";
    createLibrary(ctx);
}

std::string libraryNameProblem(const std::string &name)
{
    if (name.empty())
        return "Please enter a library name.";
    const bool dots = name == "." || name == "..";
    bool unsafe = dots;
    for (char c : name)
        unsafe = unsafe || c == '/' || static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    return unsafe ? "A library name cannot contain \"/\" or control characters, "
                    "and cannot be \".\" or \"..\"."
                  : "";
}

bool libnameOk(Context &ctx, const std::string &typedName)
{
    AppState &s = ctx.state;
    const std::string name = trimBlanks(typedName);
    if (const auto problem = libraryNameProblem(name); !problem.empty()) {
        ctx.prompter.ask(problem, "Error", Buttons::Ok);
        return false;
    }
    if (ctx.desktop.fileExists(s.libraryRootPath + name + ".dvk")) {
        ctx.prompter.ask("There is a duplicate file. Please use a different name.",
                         "Duplicate File", Buttons::Ok);
        return false;
    }
    if (!offerToSaveChanges(ctx))
        return false;
    s.currentFileTitle = name + ".dvk";
    s.libraryFolderName = name + " Library";
    createLibrary(ctx);
    return true;
}

void openLibraryDialog(Context &ctx)
{
    AppState &s = ctx.state;
    bool asked = false;
    if (s.currentFileTitle == TEMP_LIBRARY_TITLE && s.noteDirty) {
        asked = true;
        const Answer answer
            = ctx.prompter.ask("The Temp file will not be saved. Do you want to save this file?",
                               "Warning!", Buttons::YesNoCancel);
        if (answer == Answer::Cancel)
            return;
        if (answer == Answer::Yes) {
            if (saveCurrentNote(ctx))
                saveLibraryAs(ctx);
            return;
        }
    }
    const auto chosen
        = ctx.files.chooseFileToOpen({ "Open", KESTRANE_FILE_FILTER, s.libraryRootPath, "" });
    if (!chosen)
        return;
    if (!asked && !offerToSaveChanges(ctx))
        return;
    const std::string oldPath = s.currentFilePath;
    const std::string oldTitle = s.currentFileTitle;
    s.currentFilePath = *chosen;
    s.currentFileTitle = fileNameOf(*chosen);
    if (tryOpen(ctx))
        return;
    // The chosen file cannot be read: stay with the library that was open.
    s.currentFilePath = oldPath;
    s.currentFileTitle = oldTitle;
    if (!tryOpen(ctx))
        openTempLibrary(ctx);
}

void saveLibraryAs(Context &ctx)
{
    AppState &s = ctx.state;
    const std::string oldFile = s.currentFilePath;
    const std::string oldFolder = s.libraryFolderPath;
    const auto chosen
        = ctx.files.chooseFileToSave({ "Save As", KESTRANE_FILE_FILTER, s.libraryRootPath, "" });
    if (!chosen)
        return;
    const std::string title = fileNameOf(*chosen);
    if (const auto problem = libraryNameProblem(removeAll(title, ".dvk")); !problem.empty()) {
        ctx.prompter.ask(problem, "Error", Buttons::Ok);
        return;
    }
    if (ctx.desktop.fileExists(*chosen)) {
        ctx.prompter.ask("There is a duplicate file. Please save as a different name.",
                         "Duplicate File", Buttons::Ok);
        return;
    }
    ctx.frame.setBusy(true);
    const std::string oldTitle = s.currentFileTitle;
    s.currentFilePath = *chosen;
    s.currentFileTitle = title;
    deriveLibraryPaths(s);
    if (!ctx.desktop.copyFile(oldFile, s.currentFilePath, true)) {
        ctx.frame.setBusy(false);
        ctx.prompter.ask("The library could not be saved as " + utf8ToCp1252(title) + ".", "Error",
                         Buttons::Ok);
        s.currentFilePath = oldFile;
        s.currentFileTitle = oldTitle;
        deriveLibraryPaths(s);
        return;
    }
    ctx.frame.setCaption("Kestrane - " + utf8ToCp1252(title));
    const std::string newFolder = s.currentFileDir + s.libraryFolderName;
    if (ctx.desktop.folderExists(oldFolder)) {
        ctx.desktop.copyFolder(oldFolder, newFolder, true);
    } else {
        // A library whose folder is missing gets a fresh one, with its default category.
        ctx.desktop.makeFolder(newFolder);
        s.categoryCount = 0;
        addCategory(ctx, ALL_RECORDS);
    }
    ctx.frame.setBusy(false);
}

void openExampleLibrary(Context &ctx)
{
    if (!offerToSaveChanges(ctx))
        return;
    ctx.state.currentFileTitle = "Example.dvk";
    ctx.state.currentFilePath = ctx.state.libraryRootPath + "Example.dvk";
    openLibrary(ctx);
}

} // namespace kestrane
