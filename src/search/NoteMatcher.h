#pragma once
// Whether a note's searched text holds a key. A note without references is searched as
// before, with the body scanned in the bytes the library file stores (shifted and padded)
// instead of a decoded copy: the shift and the case folding are undone together, byte for
// byte, as the scan compares. A note with references is searched in its decoded text,
// compared character by character where its references may hold the key.
#include "search/FoldedKey.h"
#include "search/SearchedText.h"
#include "search/UnicodeKey.h"

#include <optional>
#include <string>
#include <string_view>

namespace kestrane {

class NoteMatcher
{
public:
    NoteMatcher(std::string_view key, std::string libraryFolderPath);

    // True when the searched text of row, whose body's field holds stored, holds the key.
    bool matches(const RecordRow &row, std::string_view stored);

private:
    // inBody looks through the body's stored bytes.
    bool matchesBytes(const RecordRow &row, std::string_view body, const FoldedKey &inBody);
    bool matchesDecoded(const RecordRow &row, std::string_view body);
    void findMakers();

    UnicodeKey key_;
    std::optional<FoldedKey> plain_;
    std::optional<FoldedKey> stored_;
    // The key's bytes or a character folding to ASCII (UnicodeKey::asciiMakers), in a
    // body's stored bytes and in a searched text; made for the first note with references
    // that a key of ASCII characters is looked for in, as finding those characters walks
    // utf8proc's tables.
    std::optional<FoldedKey> storedOrMaker_;
    std::optional<FoldedKey> plainOrMaker_;
    SearchedTextBuilder searched_;
};

} // namespace kestrane
