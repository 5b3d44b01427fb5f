#pragma once
// The tab-delimited exchange text: one note a line, its title, a tab, its body. Texts are
// Windows-1252 bytes, as the library holds them.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrane {

inline constexpr char FIELD_SEPARATOR = '\t';

// A note read from a line: title and body trimmed of spaces and cut to the field widths.
// Both view the parsed text. A line gives no category or attachment folder; the JSON
// exchange document does (the folder's name as the record stores it, in Windows-1252).
struct ImportedNote
{
    std::string_view title;
    std::string_view body;
    std::string_view category = {};
    std::string_view folderName = {};
};

struct ParsedText
{
    // The lines as notes; left empty when there are more than the parse was allowed.
    std::vector<ImportedNote> notes;
    // How many lines the text holds once its blank lines are collapsed.
    size_t lineCount = 0;
};

// The line end of a text: CR LF; but LF when the text holds LF and no CR LF at all, as
// text copied from Linux programs does.
std::string_view lineEndOf(std::string_view text);

// The note of one line: the title before the first separator, the body after it.
ImportedNote noteOfLine(std::string_view line, char separator);

// Splits a text handed in pieces, each ending right after a line end (the last may end
// anywhere), into lines as parseDelimitedText does: a run of line ends that two pieces
// share counts as one run. Text after a piece's last line end is dropped, not carried into
// the next piece: for a piece that does not end after a line end, the line ending in the
// next piece is handed with its start cut off (which leaves a count of lines right).
class LineSplitter
{
public:
    using LineTaker = std::function<void(std::string_view)>;

    explicit LineSplitter(std::string_view lineEnd);
    // Hands the lines the piece ends to take, in order.
    void split(std::string_view piece, const LineTaker &take);
    // Hands the blank lines the last run of line ends leaves.
    void finish(const LineTaker &take);

private:
    std::string lineEnd_;
    size_t run_ = 0; // line ends in a row so far, their blank lines not yet handed out
};

// Splits a text into notes at its line ends, blank lines collapsed as the import collapses
// them; text after the last line end is ignored. Counts every line, keeps at most maxNotes.
ParsedText parseDelimitedText(std::string_view text, char separator, size_t maxNotes);

// The export line of a note is the title, a tab, the body with each CR LF as two spaces,
// CR LF. It is made in two steps around the body, which the caller appends to out in
// between: the first appends the title and the tab and returns where the body starts.
size_t beginExportLine(std::string &out, std::string_view title);
void endExportLine(std::string &out, size_t bodyStart);

// The text of an exchange file: UTF-8 when its bytes are valid UTF-8 and not plain ASCII,
// Windows-1252 otherwise; a rich-text file gives its plain text. Returned in the stored
// form, every character kept.
std::string decodeExchangeBytes(std::string bytes);

} // namespace kestrane
