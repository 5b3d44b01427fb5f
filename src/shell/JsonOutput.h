#pragma once
// kestrane-cli's --json: the data of a command's plain output as one JSON document in UTF-8
// on standard output, for scripts. Texts come as the library stores them (Windows-1252)
// and leave escaped by the JSON rules; control characters, C1 ones included, leave as
// \u escapes so that none reaches a terminal as a command.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kestrane {

// info --json: {"notes": N, "protected": bool, "damaged": bool}
void writeJsonInfo(std::ostream &out, int notes, bool isProtected, bool isDamaged);

// list --json, search --json: an array of {"record": N, "title": "..."}, written a block
// at a time (a listing of the largest library is megabytes long). finish() closes it.
class JsonListing
{
public:
    explicit JsonListing(std::ostream &out);
    void add(int record, std::string_view storedTitle);
    void finish();

private:
    std::ostream &out_;
    std::string block_;
    bool first_ = true;
};

// show --json: {"record", "title", "category", "body", "folder"}; the body's line breaks
// as "\n", as the plain output shows them; "folder" is the attachment folder's name, or
// null when the note has none.
struct JsonNote
{
    int record;
    std::string_view title;
    std::string_view category;
    const std::string &body;
    std::string_view folder;
};
void writeJsonNote(std::ostream &out, const JsonNote &note);

// categories --json: an array of the names.
void writeJsonStrings(std::ostream &out, const std::vector<std::string> &storedTexts);

// attachments --json: an array of {"kind": "file"|"web"|"email", "text": "..."}. File names
// come as the folder holds them (UTF-8), links as the links file stores them.
struct JsonAttachment
{
    const char *kind;
    std::string text; // UTF-8
};
void writeJsonAttachments(std::ostream &out, const std::vector<JsonAttachment> &attachments);

// deleted --json: an array of {"id": N, "deleted": "YYYY-MM-DD HH:MM" (local time),
// "title": "..."}, newest first.
struct JsonKeptNote
{
    uint32_t id;
    std::string deleted;
    std::string_view title;
};
void writeJsonKeptNotes(std::ostream &out, const std::vector<JsonKeptNote> &notes);

} // namespace kestrane
