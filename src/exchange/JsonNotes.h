#pragma once
// The JSON exchange document: everything a library keeps of its notes, in record order,
// and its category list, every text in UTF-8, for scripts and for moving notes without
// loss. It is written and read a note at a time, as the largest library's is 400 MB:
//
//   {"format":"kestrane-notes","version":1,"categories":["Travel",...],"notes":[
//   {"title":"...","body":"...","category":"...","folder":"12132026001530",
//    "files":["map.png",...],"links":[{"kind":"web","text":"..."},...]},
//   ...]}
//
// A body keeps its line breaks as stored (CR LF). "folder" is the note's attachment folder
// (null when it has none); "files" names the files in it, which the document does not
// carry; "links" are its web links ("web") and e-mail addresses ("email"). "categories"
// lists the categories after "All Records".
#include "formats/LinksFile.h"
#include "formats/StoreError.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrane {

inline constexpr std::string_view JSON_NOTES_FORMAT = "kestrane-notes";
inline constexpr unsigned JSON_NOTES_VERSION = 1;

// The kind of a link as the document names it, and back (nothing for another name).
const char *jsonLinkKind(int16_t type);
std::optional<LinkType> linkTypeOfKind(std::string_view kind);

// A note as the document holds it; texts in UTF-8.
struct JsonNote
{
    std::string title;
    std::string body;
    std::string category;
    std::optional<std::string> folder;
    std::vector<std::string> files;
    std::vector<LinkEntry> links;
};

// A file that is not such a document; the reason says what is wrong and where.
class JsonNotesError : public StoreError
{
public:
    using StoreError::StoreError;
};

// Reads the document at path in one pass, handing each note to take in order (number
// counts from 1; the note is reused for the next one) and returning the category list.
// Throws JsonNotesError for a file that is not such a document or not UTF-8, StoreError
// when it cannot be read; what take throws ends the reading too.
std::vector<std::string>
readJsonNotes(const std::string &path,
              const std::function<void(size_t number, const JsonNote &note)> &take);

} // namespace kestrane
