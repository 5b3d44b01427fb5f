#pragma once
// A tab-delimited exchange file read in two passes a piece at a time, neither holding more
// of the file than its longest line: the first learns its encoding, its line end and how
// many notes it holds, so that a text a library cannot take is refused before anything is
// written; the second hands out its notes.
#include "exchange/DelimitedText.h"

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrane {

// The reason given when a file is no longer what its first reading found.
inline constexpr const char *TEXT_CHANGED_REASON = "the text changed while it was read";

class ExchangeFile
{
public:
    using NoteTaker = std::function<void(std::span<const ImportedNote>)>;

    explicit ExchangeFile(std::string path, size_t pieceBytes = size_t(1) << 20);

    // The first pass. False when the path is not a file that can be read.
    bool survey();
    // The lines of the text, once its blank lines are collapsed: one note each.
    size_t lineCount() const { return lineCount_; }

    // The second pass: hands the notes to take, a piece of the file at a time, as
    // texts in the stored form that stay valid until take returns. Returns how many it handed.
    // Throws StoreError when the file can no longer be read, or when its size or time of
    // change is no longer what it was when the first pass began: what was learnt of it
    // would not hold.
    size_t readNotes(const NoteTaker &take);

private:
    struct Stamp
    {
        long long size = -1;
        long long modifiedNs = -1;
        bool operator==(const Stamp &) const = default;
    };
    Stamp stampNow() const;
    void surveyPlainText();
    size_t takeNotes(std::string_view text, LineSplitter &splitter, const NoteTaker &take);

    std::string path_;
    size_t pieceBytes_;
    Stamp surveyed_; // the file as the first pass began
    bool utf8_ = false; // valid UTF-8 and not plain ASCII
    std::string lineEnd_;
    size_t lineCount_ = 0;
    std::string richPlain_; // a rich-text file's plain text, small enough to hold
    bool rich_ = false;
    std::vector<ImportedNote> notes_; // one piece's notes, reused
    std::string decoded_; // one piece's text in the stored form, reused
};

} // namespace kestrane
