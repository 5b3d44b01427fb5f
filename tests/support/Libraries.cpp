/*
 * Writes library files record by record through LibraryFile, opens them the way the program does,
 * and reads the stored fields back. Record 1 is the header and the notes fill records 2 onward, so
 * the header count is the number of notes plus one. Each stored* reader opens the file read-only
 * for a single record and decodes it with the same field kind the writer used. The session helpers
 * go through openLibrary and loadNavigatorCategories, so the memory windows are filled as they are
 * at start-up.
 */
#include "Libraries.h"

#include "categories/CategoryList.h"
#include "formats/LibraryFile.h"
#include "shell/CategoryManager.h"
#include "shell/OpenLibrary.h"

#include <filesystem>

namespace kestrane::test {

void writeLibraryFile(const std::string &path, const std::vector<NoteSpec> &notes)
{
    LibraryFile file(path, LibraryFile::Mode::OpenOrCreate);
    // The count equals the last record number written: three notes give a count of 4.
    file.updateHeaderCount(static_cast<int16_t>(notes.size() + 1));
    for (size_t k = 0; k < notes.size(); ++k) {
        NoteRecord record;
        // Note k goes to record k + 2, so the first note is record 2, just after the header.
        record.number = static_cast<int16_t>(k + 2);
        storeText(record.title, notes[k].title, FieldKind::Shifted);
        storeText(record.body, notes[k].body, FieldKind::Shifted);
        storeText(record.category, notes[k].category, FieldKind::Shifted);
        // The folder name is stored plain while the three texts are shifted; the flag is 1 only
        // when a folder is named.
        storeText(record.folderName, notes[k].folder, FieldKind::Plain);
        record.folderFlag = notes[k].folder.empty() ? 0 : 1;
        file.writeRecord(int(k) + 2, record);
    }
    file.close();
}

void writeClearPassword(const std::string &path, const std::string &password,
                        const std::string &reminder)
{
    LibraryFile file(path, LibraryFile::Mode::ReadWrite);
    HeaderRecord header = file.readRecord(1);
    // The header's title and body fields carry the password and its reminder.
    storeText(header.title, password, FieldKind::Shifted);
    storeText(header.body, reminder, FieldKind::Shifted);
    file.writeRecord(1, header);
    file.close();
}

void damageHeaderCount(const std::string &path)
{
    LibraryFile file(path, LibraryFile::Mode::ReadWrite);
    HeaderRecord header = file.readRecord(1);
    header.number = -1;
    file.writeRecord(1, header);
    file.close();
}

std::string writeLibrary(const std::string &folder, const std::string &name,
                         const std::vector<NoteSpec> &notes)
{
    const LibraryPaths paths = LibraryPaths::named(folder, name);
    writeLibraryFile(paths.file, notes);
    std::filesystem::create_directories(paths.folder);
    addCategory(paths.categoryFile, "All Records");
    return paths.file;
}

Library openModel(const std::string &path)
{
    Library library(LibraryPaths::ofFile(path));
    // The header is opened with program access before load reads the table from the file.
    library.openHeader(Library::Access::Program);
    library.load();
    return library;
}

int recordTitled(const Library &library, const std::string &title)
{
    // When several notes share a title, the first row in table order wins.
    for (const RecordRow &row : library.table())
        if (row.title == title)
            return row.recordNumber;
    return 0;
}

std::string openNewLibrary(TestSession &t, const std::string &name,
                           const std::vector<NoteSpec> &notes)
{
    const std::string path = writeLibrary(t.root(), name, notes);
    openPath(t, path);
    return path;
}

void openPath(TestSession &t, const std::string &path)
{
    openLibrary(t.ctx, path, path);
}

void addCategories(TestSession &t, const std::vector<std::string> &names)
{
    for (const auto &name : names)
        addCategory(t.library.paths().categoryFile, name);
    // Reloads the navigator's category tree so the appended categories appear in it.
    loadNavigatorCategories(t.ctx);
}

namespace {
NoteRecord storedRecord(const std::string &path, int number)
{
    LibraryFile file(path, LibraryFile::Mode::ReadOnly);
    return file.readRecord(number);
}
} // namespace

std::string storedTitle(const std::string &path, int number)
{
    return loadText(storedRecord(path, number).title, FieldKind::Shifted);
}

std::string storedBody(const std::string &path, int number)
{
    return loadText(storedRecord(path, number).body, FieldKind::Shifted);
}

std::string storedCategory(const std::string &path, int number)
{
    return loadText(storedRecord(path, number).category, FieldKind::Shifted);
}

int storedHeaderCount(const std::string &path)
{
    // The header is read through the same record reader as a note; its number field holds the
    // count.
    return storedRecord(path, 1).number;
}

} // namespace kestrane::test
