/*
 * Writes the command-line tool's JSON output. Every value is built as an ordered nlohmann object,
 * so keys keep the order they are written in, and is passed through dumped; stored texts become
 * UTF-8 first. Single values end with a newline, while JsonListing builds one array across many
 * add calls and must be closed with finish.
 */
#include "shell/JsonOutput.h"

#include "formats/StoredText.h"

#include <nlohmann/json.hpp>

namespace kestrane {
namespace {

using Json = nlohmann::ordered_json;

constexpr size_t kBlock = 64 * 1024;

// The document's text. nlohmann escapes C0 controls; DEL and the C1 controls (UTF-8 C2 80 to
// C2 9F), which JSON lets through, are escaped here too. A file name that is not UTF-8 has
// its faulty bytes replaced by U+FFFD rather than making the document invalid.
std::string dumped(const Json &value)
{
    // Compact output (indent -1) with ensure_ascii false, so non-ASCII text stays as UTF-8 bytes.
    const std::string raw = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    std::string out;
    out.reserve(raw.size());
    static constexpr char digits[] = "0123456789abcdef";
    for (size_t i = 0; i < raw.size(); ++i) {
        const auto c = static_cast<unsigned char>(raw[i]);
        const auto next = i + 1 < raw.size() ? static_cast<unsigned char>(raw[i + 1]) : 0;
        if (c == 0x7F || (c == 0xC2 && next >= 0x80 && next <= 0x9F)) {
            const unsigned code = c == 0x7F ? c : next;
            out += "\\u00";
            out += digits[code >> 4];
            out += digits[code & 0xF];
            // A C1 pair consumes its second byte as well.
            i += c == 0x7F ? 0 : 1;
        } else {
            out += char(c);
        }
    }
    return out;
}

std::string utf8(std::string_view stored)
{
    return storedToUtf8(stored);
}

// A body as the plain output shows it: its CR LF line breaks as LF.
std::string bodyLines(const std::string &stored)
{
    std::string text = utf8(stored);
    std::string out;
    out.reserve(text.size());
    // Only a CR directly before an LF is dropped: "a\r\nb" gives "a\nb", while a lone CR stays.
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out += text[i];
    return out;
}

} // namespace

void writeJsonInfo(std::ostream &out, int notes, bool isProtected, bool isDamaged)
{
    out << dumped({ { "notes", notes }, { "protected", isProtected }, { "damaged", isDamaged } })
        << "\n";
}

JsonListing::JsonListing(std::ostream &out)
    : out_(out)
    , block_("[")
{ }

void JsonListing::add(int record, std::string_view storedTitle)
{
    // A comma goes before every element except the first.
    if (!first_)
        block_ += ',';
    first_ = false;
    block_ += dumped({ { "record", record }, { "title", utf8(storedTitle) } });
    // Once 64 KiB has gathered it is written out, so a long listing is never held whole in memory.
    if (block_.size() >= kBlock) {
        out_ << block_;
        block_.clear();
    }
}

void JsonListing::finish()
{
    // Writes the rest and the closing bracket; an empty listing gives "[]".
    out_ << block_ << "]\n";
    block_.clear();
}

void writeJsonNote(std::ostream &out, const JsonNote &note)
{
    Json value = { { "record", note.record },
                   { "title", utf8(note.title) },
                   { "category", utf8(note.category) },
                   { "body", bodyLines(note.body) },
                   { "folder", nullptr } };
    // A note without a folder keeps "folder": null.
    if (!note.folder.empty())
        value["folder"] = utf8(note.folder);
    out << dumped(value) << "\n";
}

void writeJsonStrings(std::ostream &out, const std::vector<std::string> &storedTexts)
{
    Json names = Json::array();
    for (const std::string &text : storedTexts)
        names.push_back(utf8(text));
    out << dumped(names) << "\n";
}

void writeJsonKeptNotes(std::ostream &out, const std::vector<JsonKeptNote> &notes)
{
    Json list = Json::array();
    for (const JsonKeptNote &note : notes)
        list.push_back(
            { { "id", note.id }, { "deleted", note.deleted }, { "title", utf8(note.title) } });
    out << dumped(list) << "\n";
}

void writeJsonAttachments(std::ostream &out, const std::vector<JsonAttachment> &attachments)
{
    Json list = Json::array();
    for (const JsonAttachment &attachment : attachments)
        list.push_back({ { "kind", attachment.kind }, { "text", attachment.text } });
    out << dumped(list) << "\n";
}

} // namespace kestrane
