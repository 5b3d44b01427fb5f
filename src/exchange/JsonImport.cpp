#include "exchange/JsonImport.h"

#include "attachments/AttachmentFolder.h"
#include "exchange/Import.h"
#include "exchange/ImportWriter.h"
#include "exchange/JsonNotes.h"
#include "exchange/NoteHandover.h"
#include "exchange/ReplacingFile.h"
#include "formats/CategoryFile.h"
#include "formats/Cp1252.h"
#include "formats/Durable.h"
#include "formats/FolderName.h"
#include "formats/HeldFolder.h"
#include "formats/StoredText.h"
#include "state/AppState.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace kestrane {
namespace {

[[noreturn]] void refuseNote(size_t number, const std::string &why)
{
    throw JsonNotesError("Note " + std::to_string(number) + " of the document: " + why + ".");
}

// A text of the document in the stored form, as it was exported: blanks at its ends are
// the note's own. Refused when it is not UTF-8 or does not fit the field's room.
std::string storedField(size_t number, const std::string &utf8, size_t room, const char *what)
{
    if (!isValidUtf8(utf8))
        refuseNote(number, std::string("its ") + what + " is not UTF-8");
    std::string stored = utf8ToStored(utf8);
    if (stored.size() > room)
        refuseNote(number,
                   std::string("its ") + what + " takes " + std::to_string(stored.size())
                       + " characters as stored; it holds " + std::to_string(room));
    return stored;
}

// The file called name in the held folder, opened without following a link; -1 when it
// is not a file there.
int openHeldFile(const HeldFolder &folder, const std::string &name)
{
    const int fd = ::openat(folder.descriptor(), name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    struct stat st
    {
    };
    if (fd >= 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        return fd;
    if (fd >= 0)
        ::close(fd);
    return -1;
}

// Writes the notes handed to it as a new library file, with their attachment folders.
class LibraryBuilder
{
public:
    LibraryBuilder(const LibraryPaths &paths, const std::optional<std::string> &filesFrom)
        : paths_(paths)
        , filesFrom_(filesFrom)
        , file_(paths.file, ReplacingFile::Existing::Refuse)
        , slots_(HeaderRecord {}, MAX_IMPORTED_NOTES,
                 [this](std::string_view bytes) { file_.write(bytes); })
    { }

    void add(size_t number, const JsonNote &note)
    {
        if (number > MAX_IMPORTED_NOTES)
            throw JsonNotesError("The document holds more than "
                                 + std::to_string(MAX_IMPORTED_NOTES)
                                 + " notes, the most a library holds.");
        const std::string title = storedField(number, note.title, TITLE_WIDTH, "title");
        const std::string body = storedField(number, note.body, BODY_WIDTH, "body");
        const std::string category = storedField(number, note.category, CATEGORY_WIDTH, "category");
        if (note.links.size() > size_t(MAX_LINKS))
            refuseNote(number, "it has more links than a note holds");
        std::vector<LinkEntry> links;
        for (const LinkEntry &link : note.links)
            links.push_back(
                { link.type, storedField(number, link.text, LINK_ADDRESS_WIDTH, "link") });
        checkFolder(number, note);
        const std::string folderName
            = note.folder ? utf8ToCp1252(makeFolder(number, *note.folder, links, note.files)) : "";
        const ImportedNote record { title, body, category, folderName };
        slots_.add({ &record, 1 });
    }

    // Writes the header, counting the notes added, and puts the file in place.
    size_t commit()
    {
        const size_t notes = slots_.finish();
        HeaderRecord header;
        header.number = static_cast<int16_t>(notes + 1);
        std::string slot(RECORD_LENGTH, '\0');
        serializeRecord(header, slot.data());
        file_.overwrite(0, slot);
        file_.commit();
        return notes;
    }

    std::vector<std::string> notBrought() const { return notBrought_; }

private:
    static void checkFolder(size_t number, const JsonNote &note)
    {
        if (!note.folder) {
            if (!note.files.empty())
                refuseNote(number, "it names attached files but no folder");
            return;
        }
        const std::string &name = *note.folder;
        if (!isAttachmentFolderName(name) || !fitsCp1252(name)
            || utf8ToCp1252(name).size() > size_t(FOLDER_NAME_WIDTH))
            refuseNote(number, "\"" + name + "\" cannot be the name of its attachment folder");
        // The folder lists no hidden file, and the copies pass through hidden names.
        for (const std::string &file : note.files)
            if (!isSafeFolderName(file) || file.front() == '.' || file == LINKS_FILE_NAME
                || !isValidUtf8(file))
                refuseNote(number, "\"" + file + "\" cannot be the name of an attached file");
    }

    // Makes the note's attachment folder under its name, or the first free one after it,
    // with its links and the files brought; returns the name it got.
    std::string makeFolder(size_t number, const std::string &name,
                           const std::vector<LinkEntry> &links,
                           const std::vector<std::string> &files)
    {
        const std::optional<std::string> made = makeFreeFolder(paths_.folder, name);
        if (!made)
            throw StoreError("the attachment folder " + name + " could not be made");
        // Another note of the document named the folder too, and the name grew.
        if (made->size() > size_t(FOLDER_NAME_WIDTH))
            refuseNote(number, "its folder's name is taken and too long to be given a number");
        const std::string folder = paths_.attachmentFolder(*made);
        if (!links.empty())
            writeLinkEntries(folder + LINKS_FILE_NAME, links);
        bringFiles(name, folder, files);
        return *made;
    }

    void bringFiles(const std::string &name, const std::string &folder,
                    const std::vector<std::string> &files)
    {
        if (files.empty())
            return;
        const std::optional<HeldFolder> from
            = filesFrom_ ? std::make_optional<HeldFolder>(*filesFrom_ + "/" + name) : std::nullopt;
        for (const std::string &file : files) {
            std::error_code ec;
            if (std::filesystem::exists(std::filesystem::symlink_status(folder + file, ec)))
                continue; // named twice
            const int fd = from && from->isOpen() ? openHeldFile(*from, file) : -1;
            if (fd < 0) {
                notBrought_.push_back(name + "/" + file);
                continue;
            }
            try {
                copyFileDurably(fd, from->pathOf(file), folder + file, {});
            } catch (const StoreError &) {
                ::close(fd);
                throw;
            }
            ::close(fd);
        }
    }

    const LibraryPaths &paths_;
    const std::optional<std::string> &filesFrom_;
    ReplacingFile file_;
    SlotWriter slots_;
    std::vector<std::string> notBrought_;
};

// The category list: "All Records" and the document's names.
std::vector<StoredCategoryName> categoryList(const std::vector<std::string> &utf8Names)
{
    if (utf8Names.size() >= size_t(MAX_CATEGORIES))
        throw JsonNotesError("The document lists more categories than a library holds.");
    std::vector<StoredCategoryName> names(1);
    storeText(names[0], ALL_RECORDS, FieldKind::Shifted);
    for (const std::string &utf8 : utf8Names) {
        const std::string stored = utf8ToStored(utf8);
        if (!isValidUtf8(utf8) || stored.size() > size_t(CATEGORY_NAME_WIDTH))
            throw JsonNotesError("The category \"" + utf8
                                 + "\" of the document is not UTF-8 or longer than a "
                                   "category's name.");
        storeText(names.emplace_back(), stored, FieldKind::Shifted);
    }
    return names;
}

} // namespace

JsonImportedLibrary importJsonLibrary(const LibraryPaths &paths, const std::string &jsonPath,
                                      const std::optional<std::string> &filesFrom)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(jsonPath, ec) || !makeFolderDurably(paths.folderItself()))
        return { Notice { UNABLE_TO_OPEN_FILE }, 0, {} };
    std::string failure;
    try {
        LibraryBuilder builder(paths, filesFrom);
        const std::vector<std::string> categories = handOverNotes(
            [&](const auto &put) { return readJsonNotes(jsonPath, put); },
            [&](size_t number, const JsonNote &note) { builder.add(number, note); });
        const std::vector<StoredCategoryName> list = categoryList(categories);
        editCategoryNames(paths.categoryFile, [&](std::vector<StoredCategoryName> &names) {
            names = list;
            return true;
        });
        // Last: the library appears whole or not at all.
        const size_t notes = builder.commit();
        return { {}, notes, builder.notBrought() };
    } catch (const std::exception &error) {
        // A damaged document may also ask for more memory than there is.
        failure = error.what();
    }
    std::filesystem::remove_all(paths.folder, ec);
    return { Notice { "The library " + utf8ToStored(paths.fileTitle) + " could not be created.\n"
                      + utf8ToStored(failure) },
             0,
             {} };
}

} // namespace kestrane
