#include "Libraries.h"

#include "categories/CategoryList.h"
#include "formats/LibraryFile.h"
#include "shell/OpenLibrary.h"

#include <filesystem>

namespace kestrane::test {

void writeLibraryFile(const std::string &path, const std::vector<NoteSpec> &notes)
{
    LibraryFile file(path, LibraryFile::Mode::OpenOrCreate);
    file.updateHeaderCount(static_cast<int16_t>(notes.size() + 1));
    for (size_t k = 0; k < notes.size(); ++k) {
        NoteRecord record;
        record.number = static_cast<int16_t>(k + 2);
        storeText(record.title, notes[k].title, FieldKind::Shifted);
        storeText(record.body, notes[k].body, FieldKind::Shifted);
        storeText(record.category, notes[k].category, FieldKind::Shifted);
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

std::string openNewLibrary(TestSession &t, const std::string &name,
                           const std::vector<NoteSpec> &notes)
{
    const std::string path = t.root() + name + ".dvk";
    writeLibraryFile(path, notes);
    std::filesystem::create_directories(t.root() + name + " Library");
    t.state.categoryFilePath = t.root() + name + " Library/category.log";
    t.state.categoryCount = 0;
    addCategory(t.ctx, "All Records");
    openPath(t, path);
    return path;
}

void openPath(TestSession &t, const std::string &path)
{
    t.state.currentFilePath = path;
    t.state.currentFileTitle = std::filesystem::path(path).filename().string();
    openLibrary(t.ctx);
}

void addCategories(TestSession &t, const std::vector<std::string> &names)
{
    for (const auto &name : names)
        addCategory(t.ctx, name);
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
    return storedRecord(path, 1).number;
}

} // namespace kestrane::test
