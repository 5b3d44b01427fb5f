// Writes a large library for the benchmarks: N notes (at most 32766) with full
// 12000-character bodies, its folder and category file, and optionally the same
// notes' searchable text as one plain file (UTF-8) for comparing against grep. With
// --references, every body also holds words beyond Windows-1252, stored as references.
#include "formats/CategoryFile.h"
#include "formats/LibraryFile.h"
#include "formats/StoredText.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

using namespace kestrane;

namespace {

const char *const kWords[]
    = { "river",   "pad",     "kestrel", "garden",  "ledger", "window", "copper",
        "meadow",  "invoice", "lantern", "harbour", "recipe", "orbit",  "saddle",
        "thistle", "quarry",  "violet",  "mortar",  "pepper", "delta" };
// Words of other scripts, as the library stores them: 日本語, Ελλάδα, Русский, ✓, 😀.
const char *const kOtherWords[]
    = { "&#26085;&#26412;&#35486;", "&#917;&#955;&#955;&#940;&#948;&#945;",
        "&#1056;&#1091;&#1089;&#1089;&#1082;&#1080;&#1081;", "&#10003;", "&#128512;" };

// Words to the length (in stored characters), ending in a full stop; a body breaks its lines
// now and then, a title (typed into a box of one line) never does. One word in eight is of
// another script when others is set.
std::string words(std::mt19937 &random, size_t length, bool lineBreaks, bool others)
{
    std::string text;
    while (text.size() < length) {
        text += others && random() % 8 == 0 ? kOtherWords[random() % 5] : kWords[random() % 20];
        text += (lineBreaks && random() % 12 == 0) ? "\r\n" : " ";
    }
    text.resize(wholeCharactersWithin(text, length - 1));
    return text + '.';
}

} // namespace

int main(int argc, char **argv)
{
    const bool references = argc > 1 && std::string(argv[argc - 1]) == "--references";
    argc -= references ? 1 : 0;
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: make-large-library PATH.dvk COUNT [TEXT-FILE] [--references]\n");
        return 2;
    }
    const std::string path = argv[1];
    const int count = std::min(std::stoi(argv[2]), MAX_RECORD_NUMBER - 1);
    std::ofstream text;
    if (argc > 3)
        text.open(argv[3], std::ios::binary | std::ios::trunc);

    std::mt19937 random(1234);
    LibraryFile file(path, LibraryFile::Mode::OpenOrCreate);
    file.updateHeaderCount(static_cast<int16_t>(count + 1));
    const int block = 256;
    std::unique_ptr<char[]> slots(new char[size_t(block) * RECORD_LENGTH]);
    for (int first = 2; first <= count + 1; first += block) {
        const int n = std::min(block, count + 2 - first);
        for (int k = 0; k < n; ++k) {
            NoteRecord record;
            record.number = static_cast<int16_t>(first + k);
            const std::string title = words(random, 12 + random() % 40, false, false);
            const std::string body = words(random, BODY_WIDTH, true, references);
            const std::string category = (first + k) % 3 ? "Work" : "Home";
            storeText(record.title, title, FieldKind::Shifted);
            storeText(record.body, body, FieldKind::Shifted);
            storeText(record.category, category, FieldKind::Shifted);
            storeText(record.folderName, "", FieldKind::Plain);
            serializeRecord(record, slots.get() + size_t(k) * RECORD_LENGTH);
            if (text)
                text << (first + k) << ' ' << title << ' ' << storedToUtf8(body) << ' ' << category
                     << '\n';
        }
        file.writeSlots(first, n, slots.get());
    }
    file.close();

    const auto stem = std::filesystem::path(path).stem().string();
    const auto folder = std::filesystem::path(path).parent_path() / (stem + " Library");
    std::filesystem::create_directories(folder);
    const std::string categoryFile = (folder / "category.log").string();
    std::filesystem::remove(categoryFile);
    CategoryFile categories(categoryFile);
    for (int n = 1; n <= 3; ++n) {
        CategoryRecord record;
        record.count = n == 1 ? 3 : 0;
        storeText(record.name,
                  n == 1       ? "All Records"
                      : n == 2 ? "Work"
                               : "Home",
                  FieldKind::Shifted);
        categories.write(n, record);
    }
    categories.close();
    return 0;
}
