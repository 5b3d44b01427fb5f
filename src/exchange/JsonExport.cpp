/*
 * Writes the library as one JSON document. The category list is written by hand up to the open
 * notes array. The notes follow in record order, in blocks of 64 that are made separately and
 * written in order. The array and object are then closed and the file committed. Attached files
 * whose names cannot be JSON strings are gathered per block and returned in record order.
 */
#include "exchange/JsonExport.h"

#include "attachments/AttachmentFolder.h"
#include "attachments/Links.h"
#include "exchange/JsonNotes.h"
#include "exchange/RapidJson.h"
#include "exchange/ReplacingFile.h"
#include "formats/CategoryFile.h"
#include "formats/Cp1252.h"
#include "formats/OrderedBlocks.h"
#include "formats/StoredText.h"
#include "formats/Text.h"
#include "store/NoteBodies.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <numeric>

namespace kestrane {
namespace {

// Notes a block holds: blocks are made on two threads and written in order.
constexpr size_t kBlockNotes = 64;

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

void writeText(JsonWriter &json, std::string_view utf8)
{
    // The length is passed, so the text need not end in a zero byte.
    json.String(utf8.data(), rapidjson::SizeType(utf8.size()));
}

// The table's rows (from 1) in the order of their records in the file.
std::vector<int> rowsInRecordOrder(const RecordTable &table)
{
    std::vector<int> rows(table.size());
    // Example: record numbers 5, 2, 9 for rows 1, 2, 3 give rows 2, 1, 3. The stable sort keeps
    // table order between equal record numbers.
    std::iota(rows.begin(), rows.end(), 1);
    std::stable_sort(rows.begin(), rows.end(), [&](int a, int b) {
        return table[size_t(a - 1)].recordNumber < table[size_t(b - 1)].recordNumber;
    });
    return rows;
}

// The beginning of the document, up to the notes' opening bracket and its line end.
std::string documentStart(const std::vector<std::string> &categories)
{
    rapidjson::StringBuffer out;
    JsonWriter json(out);
    json.StartObject();
    json.Key("format");
    writeText(json, JSON_NOTES_FORMAT);
    json.Key("version");
    json.Uint(JSON_NOTES_VERSION);
    json.Key("categories");
    json.StartArray();
    for (const std::string &name : categories)
        writeText(json, storedToUtf8(name));
    json.EndArray();
    // The writer would close the object; the notes follow instead.
    return std::string(out.GetString(), out.GetSize()) + ",\"notes\":[\n";
}

// The categories after "All Records".
std::vector<std::string> listedCategories(const Library &library)
{
    std::vector<std::string> names = readCategoryNames(library.paths().categoryFile);
    // The first name is "All Records", which the document leaves out. An empty list stays empty.
    if (!names.empty())
        names.erase(names.begin());
    return names;
}

class NoteWriter
{
public:
    NoteWriter(const Library &library, const NoteBodies &bodies)
        : library_(library)
        , bodies_(bodies)
    { }

    // Appends the note of table row `row` as one line of the document.
    void write(int row, rapidjson::StringBuffer &out, std::vector<std::string> &leftOut)
    {
        const RecordRow &note = library_.table()[size_t(row - 1)];
        JsonWriter json(out);
        json.StartObject();
        json.Key("title");
        writeStored(json, note.title);
        // appendBody appends, so the buffer reused across notes is emptied first.
        stored_.clear();
        bodies_.appendBody(row, stored_);
        json.Key("body");
        writeStored(json, stored_);
        json.Key("category");
        writeStored(json, note.category);
        writeAttachments(json, note, leftOut);
        json.EndObject();
    }

private:
    void writeStored(JsonWriter &json, std::string_view stored)
    {
        utf8_.clear();
        appendStoredAsUtf8(utf8_, stored);
        writeText(json, utf8_);
    }

    void writeAttachments(JsonWriter &json, const RecordRow &note,
                          std::vector<std::string> &leftOut)
    {
        const std::optional<std::string> folder = attachmentFolderOf(library_, note);
        // Without a folder the name stays empty and "folder" is written as null.
        const std::string name = folder ? cp1252ToUtf8(trimBlanks(note.folderName)) : "";
        json.Key("folder");
        if (folder)
            writeText(json, name);
        else
            json.Null();
        json.Key("files");
        json.StartArray();
        for (const std::string &file : listAttachedFiles(folder)) {
            // A name that is not UTF-8 cannot be a JSON string, so it is reported as "folder/name"
            // instead.
            if (isValidUtf8(file))
                writeText(json, file);
            else
                leftOut.push_back(name + "/" + file);
        }
        json.EndArray();
        json.Key("links");
        json.StartArray();
        for (const ListedLink &listed : listLinks(folder)) {
            json.StartObject();
            json.Key("kind");
            json.String(jsonLinkKind(listed.link.type));
            json.Key("text");
            // Link text goes through the same stored-to-UTF-8 conversion as the note's fields.
            writeStored(json, listed.link.text);
            json.EndObject();
        }
        json.EndArray();
    }

    const Library &library_;
    const NoteBodies &bodies_;
    std::string stored_;
    std::string utf8_;
};

} // namespace

std::vector<std::string> writeJsonExport(const Library &library, const std::string &path)
{
    ReplacingFile file(path, ReplacingFile::Existing::Replace);
    const NoteBodies bodies(library);
    const std::vector<int> rows = rowsInRecordOrder(library.table());
    file.write(documentStart(listedCategories(library)));
    // One list per block, by ceiling division: 130 notes give (130 + 63) / 64 = 3 blocks. Each
    // block fills only its own list.
    std::vector<std::vector<std::string>> leftOut((rows.size() + kBlockNotes - 1) / kBlockNotes);
    const auto makeBlock = [&](size_t index, std::string &block) {
        // A writer per block keeps its scratch strings apart from other blocks made at the same
        // time.
        NoteWriter notes(library, bodies);
        rapidjson::StringBuffer out;
        const size_t end = std::min(rows.size(), (index + 1) * kBlockNotes);
        for (size_t k = index * kBlockNotes; k < end; ++k) {
            // A separator comes before every note except the document's first, so blocks after the
            // first begin with ",\n".
            if (k > 0) {
                out.Put(',');
                out.Put('\n');
            }
            notes.write(rows[k], out, leftOut[index]);
        }
        block.assign(out.GetString(), out.GetSize());
    };
    // With no notes there are no blocks, and the array holds only line ends.
    writeBlocksInOrder(leftOut.size(), makeBlock,
                       [&](std::string_view block) { file.write(block); });
    // Closes the notes array and the object that documentStart left open.
    file.write("\n]}\n");
    file.commit();
    std::vector<std::string> names;
    // Lists are joined in block order, so the names follow record order.
    for (std::vector<std::string> &block : leftOut)
        names.insert(names.end(), block.begin(), block.end());
    return names;
}

} // namespace kestrane
