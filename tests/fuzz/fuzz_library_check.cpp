// The check that a file can be a library at all, on any bytes: never a crash, and never a
// file the store wrote refused. The input is first checked as a file of its own; then its
// bytes steer the store through the writes a user makes (a new library, notes added,
// saved, appended whole, deleted, a password field), and every file it leaves is checked,
// as is an empty file the program's open gave its header.
#include "FuzzFiles.h"
#include "formats/LibraryFile.h"
#include "security/LibraryPassword.h"
#include "store/Library.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string_view>

using namespace kestrane;

namespace {

// The input's bytes, taken from the front.
class Steering
{
public:
    explicit Steering(std::string_view bytes)
        : bytes_(bytes)
    { }
    bool done() const { return bytes_.empty(); }
    int number(int below)
    {
        if (bytes_.empty())
            return 0;
        const int n = static_cast<unsigned char>(bytes_.front()) % below;
        bytes_.remove_prefix(1);
        return n;
    }
    // A text of up to 255 bytes, its length the first byte.
    std::string text()
    {
        const size_t length = std::min<size_t>(size_t(number(256)), bytes_.size());
        std::string taken(bytes_.substr(0, length));
        bytes_.remove_prefix(length);
        return taken;
    }
    // A whole record of the bytes left, repeated.
    NoteRecord record()
    {
        std::string slot(RECORD_LENGTH, '\0');
        for (size_t k = 0; !bytes_.empty() && k < slot.size(); ++k)
            slot[k] = bytes_[k % bytes_.size()];
        NoteRecord parsed;
        parseRecord(slot.data(), parsed);
        bytes_ = {};
        return parsed;
    }

private:
    std::string_view bytes_;
};

void requireLibrary(const std::string &path)
{
    if (!LibraryFile(path, LibraryFile::Mode::ReadOnly).isLibrary())
        std::abort();
}

// The record of a note of the library, chosen by the input.
int someRecord(const Library &library, Steering &steer)
{
    const RecordTable &table = library.table();
    return table.empty() ? 2 : table[size_t(steer.number(int(table.size())))].recordNumber;
}

void write(Library &library, Steering &steer)
{
    switch (steer.number(5)) {
    case 0: {
        const AddedNote added = library.addNote(steer.text());
        library.saveNote({ added.record, steer.text(), steer.text(), true });
        break;
    }
    case 1:
        library.saveNote({ someRecord(library, steer), steer.text(), steer.text(), true });
        break;
    case 2:
        library.deleteNote(someRecord(library, steer));
        break;
    case 3:
        library.appendNote(steer.record(), "");
        break;
    default: {
        LibraryFile file(library.paths().file, LibraryFile::Mode::ReadWrite);
        writePasswordHeader(file, steer.text(), steer.text());
        file.close();
        library.reloadIfChanged({}, true);
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    namespace fs = std::filesystem;
    const std::string folder = fuzz::fuzzFolder();
    const std::string given = folder + "Given.dvk";
    fuzz::writeInput(given, data, size);
    LibraryFile(given, LibraryFile::Mode::ReadOnly).isLibrary();

    const LibraryPaths paths = LibraryPaths::ofFile(folder + "Store.dvk");
    std::error_code ec;
    fs::remove(paths.file, ec);
    fs::remove_all(paths.folderItself(), ec);
    Library library(paths);
    library.create();
    requireLibrary(paths.file);
    Steering steer({ reinterpret_cast<const char *>(data), size });
    for (int step = 0; step < 8 && !steer.done(); ++step) {
        write(library, steer);
        requireLibrary(paths.file);
    }

    fuzz::writeInput(given, data, 0);
    Library(LibraryPaths::ofFile(given)).openHeader(Library::Access::Program);
    requireLibrary(given);
    return 0;
}
