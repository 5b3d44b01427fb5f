#include "exchange/Import.h"

#include "exchange/DelimitedText.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ImportWriter.h"
#include "formats/Durable.h"
#include "formats/StoredText.h"
#include "store/KeptNotes.h"
#include "store/NewLibrary.h"

#include <filesystem>
#include <system_error>

namespace kestrane {
namespace {

constexpr const char *kNoData = "No data found.";
constexpr const char *kCreateNewFile = "Please create a new Kestrane file before continuing.";
constexpr const char *kNotWritten = "The notes could not be written.";

// A text without notes or with more than a library holds is refused, before anything is
// written.
std::optional<Notice> lineCountProblem(size_t lineCount)
{
    if (lineCount == 0)
        return Notice { kNoData, "Error!" };
    if (lineCount > MAX_IMPORTED_NOTES)
        return Notice { "The text holds " + std::to_string(lineCount)
                            + " lines, one note each, but a library holds at most "
                            + std::to_string(MAX_IMPORTED_NOTES) + " notes. Nothing was imported.",
                        "Error!" };
    return std::nullopt;
}

} // namespace

ImportedLibrary importLibrary(const LibraryPaths &paths, const std::string &textPath,
                              ExistingLibrary existing)
{
    ExchangeFile text(textPath);
    if (!text.survey())
        return { Notice { UNABLE_TO_OPEN_FILE }, 0 };
    if (auto problem = lineCountProblem(text.lineCount()))
        return { problem, 0 };
    const bool replace = existing == ExistingLibrary::Replace;
    std::error_code ec;
    const bool folderMade = makeFolderDurably(paths.folderItself());
    if (!folderMade && !(replace && std::filesystem::is_directory(paths.folder, ec)))
        return { Notice { UNABLE_TO_OPEN_FILE }, 0 };
    std::string failure;
    bool fileWritten = false;
    try {
        writeImportedLibrary(paths.file, text, replace);
        fileWritten = true;
        startCategoryFile(paths.categoryFile);
        forgetKeptNotes(paths);
    } catch (const StoreError &error) {
        failure = error.what();
    }
    if (failure.empty())
        return { {}, text.lineCount() };
    if (fileWritten && !replace)
        std::filesystem::remove(paths.file, ec);
    if (folderMade)
        std::filesystem::remove_all(paths.folder, ec);
    return { Notice { "The library " + utf8ToStored(paths.fileTitle) + " could not be created.\n"
                      + utf8ToStored(failure) },
             0 };
}

std::optional<Notice> pasteRefusal(const Library &library)
{
    if (library.lastRecordNumber() >= 3)
        return Notice { kCreateNewFile, "Error..." };
    return std::nullopt;
}

FilledLibrary fillLibraryFromText(Library &library, std::string_view text)
{
    const ParsedText parsed = parseDelimitedText(text, FIELD_SEPARATOR, MAX_IMPORTED_NOTES);
    if (auto problem = lineCountProblem(parsed.lineCount))
        return { problem, false };
    LibraryWrite write = library.beginWrite(kNotWritten);
    if (!write.file)
        return { write.failure, false };
    LibraryFile &file = *write.file;
    try {
        // Unless another program has given the library a second note since it was loaded.
        if (interpretHeader(file).lastRecordNumber >= 3) {
            library.reloadFrom(file, {});
            file.close();
            return { Notice { kCreateNewFile, "Error..." }, true };
        }
        refillLibrary(file, parsed.notes);
    } catch (const StoreError &error) {
        return { writeFailure(error, kNotWritten), false };
    }
    // The notes are written: an added note not written yet is gone with what the library
    // held, and the table shows the notes as the file holds them now.
    library.dropNewNote();
    try {
        library.reloadFrom(file, {});
        file.close();
    } catch (const StoreError &) {
        // The list shows the notes from the next load.
    }
    return { {}, true };
}

} // namespace kestrane
