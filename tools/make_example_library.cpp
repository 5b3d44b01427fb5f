// Writes the example library "Example.dvk" with its folder "Example Library" from the
// readable source in resources/example, with the store's own code:
//   make-example-library <source folder> <output folder>
#include "categories/CategoryList.h"
#include "formats/CategoryFile.h"
#include "formats/Cp1252.h"
#include "formats/FolderName.h"
#include "formats/LibraryFile.h"
#include "formats/LinksFile.h"
#include "formats/Text.h"
#include "shell/TerminalText.h"
#include "store/Library.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace kestrane;

namespace {

// One note parsed from notes.txt: its heading gives the title, its description lines fill
// category, folder, attachments and links, and the text after the first blank line becomes the
// body.
struct ExampleNote
{
    std::string title;
    std::string category;
    std::string folder;
    std::vector<std::string> attachments;
    std::vector<std::pair<LinkType, std::string>> links;
    std::string body;
};

std::string readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    // A missing or unopenable source file stops the whole build through the exception that main
    // reports.
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> linesOf(const std::string &text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // Dropping a trailing carriage return makes source files saved with CR LF endings parse
        // the same as LF ones.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// "Key: value" of a note's description line; false for another line.
bool splitField(const std::string &line, const std::string &key, std::string &value)
{
    // rfind at position 0 is a prefix test: "Folder: Pictures" with key Folder matches and trims
    // to "Pictures", while "Folders: x" does not.
    if (line.rfind(key + ":", 0) != 0)
        return false;
    value = trimWhite(line.substr(key.size() + 1));
    return true;
}

void describe(ExampleNote &note, const std::string &line)
{
    std::string value;
    if (splitField(line, "Category", value))
        note.category = value;
    else if (splitField(line, "Folder", value))
        note.folder = value;
    else if (splitField(line, "Attach", value))
        note.attachments.push_back(value);
    else if (splitField(line, "Link", value))
        note.links.emplace_back(WebLink, value);
    else if (splitField(line, "Email", value))
        note.links.emplace_back(EmailAddress, value);
    else
        throw std::runtime_error("unknown line in the description of \"" + note.title
                                 + "\": " + line);
}

// Notes start at lines "# Title"; the text before the first one explains the format.
std::vector<ExampleNote> readNotes(const fs::path &file)
{
    std::vector<ExampleNote> notes;
    // inBody is reset at each heading, so every note starts with description lines until its first
    // empty line.
    bool inBody = false;
    for (const std::string &line : linesOf(readFile(file))) {
        if (line.rfind("# ", 0) == 0) {
            notes.push_back({ trimWhite(line.substr(2)), {}, {}, {}, {}, {} });
            inBody = false;
        } else if (notes.empty()) {
            continue;
        } else if (!inBody) {
            // The first empty line ends the description; later empty lines are kept as part of the
            // body.
            if (line.empty())
                inBody = true;
            else
                describe(notes.back(), line);
        } else {
            notes.back().body += line + "\n";
        }
    }
    // Trimming drops the blank lines between one note's body and the next heading, and any blank
    // lines leading the body.
    for (ExampleNote &note : notes)
        note.body = trimWhite(note.body);
    return notes;
}

// Stored text: Windows-1252 with line breaks as CR LF, checked against the field width.
std::string stored(const std::string &utf8, size_t width, const std::string &what)
{
    // The width is checked on the converted text, so a body with ten line breaks counts ten extra
    // bytes for the CR LF pairs.
    const std::string text = storedText(utf8);
    if (text.size() > width)
        throw std::runtime_error(what + " is longer than " + std::to_string(width) + " characters");
    return text;
}

// A name from the source that becomes part of a path.
const std::string &plainName(const std::string &name)
{
    // Returns the same reference so it can stand inside a path expression, throwing before
    // anything is created for a rejected name.
    if (!isSafeFolderName(name))
        throw std::runtime_error("not a plain file name: \"" + name + "\"");
    return name;
}

void writeLinks(const fs::path &file, const ExampleNote &note)
{
    for (const auto &[type, link] : note.links)
        appendLinkEntry(file.string(), type, stored(link, LINK_ADDRESS_WIDTH, "a link"));
}

void makeAttachmentFolder(const fs::path &source, const fs::path &libraryFolder,
                          const ExampleNote &note)
{
    // create_directory does not fail when the folder exists, so two notes naming one folder share
    // it; copy_file throws if an attachment is already there.
    const fs::path folder = libraryFolder / plainName(note.folder);
    fs::create_directory(folder);
    for (const std::string &name : note.attachments)
        fs::copy_file(source / plainName(name), folder / name);
    if (!note.links.empty())
        writeLinks(folder / LINKS_FILE_NAME, note);
}

void writeNotes(const fs::path &source, const LibraryPaths &library,
                const std::vector<ExampleNote> &notes)
{
    LibraryFile file(library.file, LibraryFile::Mode::ReadWrite);
    for (size_t i = 0; i < notes.size(); ++i) {
        const ExampleNote &note = notes[i];
        // Notes go to records 2 onward: the first note in notes.txt is record 2, and three notes
        // fill records 2 to 4.
        const int number = int(i) + 2;
        NoteRecord record;
        record.number = int16_t(number);
        storeText(record.title, stored(note.title, TITLE_WIDTH, note.title), FieldKind::Shifted);
        storeText(record.body, stored(note.body, BODY_WIDTH, "the body of " + note.title),
                  FieldKind::Shifted);
        storeText(record.category, stored(note.category, CATEGORY_WIDTH, note.category),
                  FieldKind::Shifted);
        // Only notes with a Folder line get a folder on disk, a folder name and folderFlag 1; the
        // others keep the record's defaults.
        if (!note.folder.empty()) {
            makeAttachmentFolder(source, library.folder, note);
            storeText(record.folderName, note.folder, FieldKind::Plain);
            record.folderFlag = 1;
        }
        file.writeRecord(number, record);
    }
    // The header count is the number of notes plus one, the highest record number written: three
    // notes give 4.
    file.updateHeaderCount(int16_t(notes.size() + 1));
    file.close();
}

void makeExampleLibrary(const fs::path &source, const fs::path &output)
{
    const auto categories = linesOf(readFile(source / "categories.txt"));
    const auto notes = readNotes(source / "notes.txt");
    if (notes.empty())
        throw std::runtime_error("no notes in " + (source / "notes.txt").string());

    fs::create_directories(output);
    // Clearing an earlier run's output lets the new library start empty and keeps attachment
    // copies from meeting existing files.
    fs::remove(output / "Example.dvk");
    fs::remove_all(output / "Example Library");

    // A new library, made as the program makes one, then its categories and notes.
    Library library(LibraryPaths::named(output.string() + "/", "Example"));
    library.create();
    for (const std::string &category : categories) {
        // Blank or whitespace-only lines in categories.txt are skipped; the others are trimmed
        // before being stored.
        if (trimWhite(category).empty())
            continue;
        const CategoryListEdit added
            = addCategory(library.paths().categoryFile,
                          stored(trimWhite(category), CATEGORY_NAME_WIDTH, category));
        // Any outcome other than Written stops the build, so every listed category must be added.
        if (added.outcome != CategoryEdit::Written)
            throw std::runtime_error("cannot add the category " + category);
    }
    writeNotes(source, library.paths(), notes);
}

} // namespace

int main(int argc, char **argv)
{
    // A wrong argument count exits with 2, apart from the 1 used for failures while building.
    if (argc != 3) {
        std::cerr << "usage: make-example-library SOURCE-FOLDER OUTPUT-FOLDER\n";
        return 2;
    }
    try {
        makeExampleLibrary(argv[1], argv[2]);
    } catch (const std::exception &error) {
        std::cerr << "make-example-library: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
