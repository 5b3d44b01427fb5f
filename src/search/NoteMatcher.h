#pragma once
// Whether a note's searched text holds a key, with the body scanned in the bytes the
// library file stores (shifted and padded) instead of a decoded copy: the shift and the
// case folding are undone together, byte for byte, as the scan compares.
#include "search/FoldedKey.h"
#include "search/SearchedText.h"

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
    FoldedKey plain_;
    FoldedKey stored_;
    SearchedTextBuilder searched_;
};

} // namespace kestrane
