/*
 * The desktop side of tab-delimited exchange. Each command asks the user through ctx.prompter,
 * runs the long file work under a BusyWhile on ctx.busy, and reports problems as notices.
 * importFileAsLibrary then makes the new library the open one and refreshes the note list and the
 * categories.
 */
#include "shell/Exchange.h"

#include "exchange/Export.h"
#include "formats/StoredText.h"
#include "shell/CategoryManager.h"
#include "shell/Notes.h"

namespace kestrane {
namespace {

constexpr const char *kExportFailed = "Please verify the file is not in use by another program.";
constexpr const char *kPasteQuestion
    = "This operation replaces (fills) the current file with a new Dravik Express file from "
      "copied text. Do you wish to continue?";

std::string replaceQuestion(const std::string &path)
{
    return utf8ToStored(fileNameOf(path)) + " already exists.\nDo you want to replace it?";
}

// The export's proposal: the library's name with ".txt", in the library's folder.
FileDialogRequest exportRequest(const Context &ctx)
{
    // A library titled "Recipes" plus LIBRARY_EXTENSION proposes "Recipes.txt"; a library without
    // a folder proposes the documents folder.
    const LibraryPaths &paths = ctx.library.paths();
    std::string name = paths.fileTitle;
    if (name.ends_with(LIBRARY_EXTENSION))
        name.resize(name.size() - std::string_view(LIBRARY_EXTENSION).size());
    const std::string folder = paths.dir.empty() ? ctx.folders.documentsFolder() : paths.dir;
    return { "", EXPORT_FILE_FILTER, folder, name + ".txt" };
}

// A name given without an extension gets ".txt".
std::string withTextExtension(const std::string &path)
{
    // Only the file name is looked at: "/a.b/list" becomes "/a.b/list.txt", while "list.csv" stays
    // as it is.
    return fileNameOf(path).find('.') == std::string::npos ? path + ".txt" : path;
}

} // namespace

bool exportTabDelimited(Context &ctx, ExportEncoding encoding)
{
    // A cancelled dialog or an empty name writes nothing.
    auto chosen = ctx.files.chooseFileToSave(exportRequest(ctx));
    if (!chosen || chosen->empty())
        return false;
    // The extension is added before the existence check, so the replace question names the file
    // that is actually written.
    chosen = withTextExtension(*chosen);
    if (ctx.fileOps.fileExists(*chosen)
        && ctx.prompter.ask(replaceQuestion(*chosen), "Confirm Save As", Buttons::YesNo)
            != Answer::Yes)
        return false;
    try {
        // The busy scope ends before the error prompt.
        const BusyWhile busy(ctx.busy);
        writeExportFile(ctx.library, *chosen, encoding);
    } catch (const StoreError &) {
        ctx.prompter.ask(kExportFailed, "Error!", Buttons::Ok);
        return false;
    }
    return true;
}

bool importPastedText(Context &ctx, const std::function<std::string()> &clipboardText)
{
    if (const auto refusal = pasteRefusal(ctx.library)) {
        showNotice(ctx, *refusal);
        return false;
    }
    if (ctx.prompter.ask(kPasteQuestion, "Please Note!", Buttons::YesNo) != Answer::Yes)
        return false;
    // The shown note's unsaved change is given up before the fill, because the library's contents
    // are replaced.
    ctx.frame.setCaption(libraryCaption(ctx.library.paths().fileTitle));
    ctx.state.noteDirty = false;
    // The lambda limits the busy state to the fill and lets the result be const.
    const FilledLibrary filled = [&] {
        const BusyWhile busy(ctx.busy);
        return fillLibraryFromText(ctx.library, clipboardText());
    }();
    // A reloaded library is shown even when the fill also reports a failure.
    if (filled.reloaded) {
        ctx.navigator.showNoteList();
        showReloadedTable(ctx, {}, {});
    }
    if (filled.failure) {
        showNotice(ctx, *filled.failure);
        return false;
    }
    return true;
}

bool importTabFileAsLibrary(Context &ctx, const std::string &name)
{
    // Import mode ends before the file dialog, so a cancel ends it too.
    ctx.state.importMode = false;
    const auto chosen = ctx.files.chooseFileToOpen(
        { "Open", TEXT_FILE_FILTER, ctx.folders.documentsFolder(), "" });
    return chosen && importFileAsLibrary(ctx, name, *chosen);
}

bool importFileAsLibrary(Context &ctx, const std::string &name, const std::string &textPath,
                         ExistingLibrary existing)
{
    const LibraryPaths paths = LibraryPaths::named(ctx.state.libraryRootPath, name);
    const ImportedLibrary imported = [&] {
        const BusyWhile busy(ctx.busy);
        return importLibrary(paths, textPath, existing);
    }();
    if (imported.failure) {
        showNotice(ctx, *imported.failure);
        return false;
    }
    // The new library becomes the open one; a change of the note shown before is dropped.
    ctx.library = Library(paths);
    ctx.state.noteDirty = false;
    ctx.frame.setCaption(libraryCaption(paths.fileTitle));
    ctx.navigator.showNoteList();
    try {
        ctx.library.openHeader(Library::Access::Program);
        ctx.library.load();
    } catch (const StoreError &) {
        // The notes are written; the list shows them when the library is opened again.
    }
    showReloadedTable(ctx, {}, {});
    loadNavigatorCategories(ctx);
    return true;
}

} // namespace kestrane
