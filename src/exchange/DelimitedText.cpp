#include "exchange/DelimitedText.h"

#include "exchange/RichText.h"
#include "formats/Cp1252.h"
#include "formats/LibraryFile.h"
#include "formats/StoredText.h"
#include "formats/Text.h"

namespace kestrane {
namespace {

constexpr std::string_view kCrLf = "\r\n";

// Blank lines are collapsed by five passes that each turn every pair of line ends, read
// from the left without overlap, into one. A pass leaves ceil(k / 2) of a run of k line
// ends, so the five leave ceil(k / 32): counting each run once gives the same lines.
size_t collapsedRun(size_t run)
{
    return (run + 31) / 32;
}

// The beginning of a field that a record's width holds, cut between whole characters.
std::string_view wholeCharactersOf(std::string_view field, size_t width)
{
    return field.substr(0, wholeCharactersWithin(field, width));
}

} // namespace

ImportedNote noteOfLine(std::string_view line, char separator)
{
    const auto split = line.find(separator);
    if (split == std::string_view::npos)
        return { wholeCharactersOf(blanksTrimmed(line), TITLE_WIDTH), {} };
    return { wholeCharactersOf(blanksTrimmed(line.substr(0, split)), TITLE_WIDTH),
             wholeCharactersOf(blanksTrimmed(line.substr(split + 1)), BODY_WIDTH) };
}

LineSplitter::LineSplitter(std::string_view lineEnd)
    : lineEnd_(lineEnd)
{ }

void LineSplitter::split(std::string_view piece, const LineTaker &take)
{
    size_t pos = 0;
    while (pos < piece.size()) {
        if (run_ > 0 && piece.substr(pos, lineEnd_.size()) == lineEnd_) {
            ++run_;
            pos += lineEnd_.size();
            continue;
        }
        finish(take);
        const size_t hit = piece.find(lineEnd_, pos);
        if (hit == std::string_view::npos)
            return;
        take(piece.substr(pos, hit - pos));
        run_ = 1;
        pos = hit + lineEnd_.size();
    }
}

void LineSplitter::finish(const LineTaker &take)
{
    for (size_t blank = 1; blank < collapsedRun(run_); ++blank)
        take({});
    run_ = 0;
}

std::string_view lineEndOf(std::string_view text)
{
    if (text.find(kCrLf) == std::string_view::npos && text.find('\n') != std::string_view::npos)
        return "\n";
    return kCrLf;
}

ParsedText parseDelimitedText(std::string_view text, char separator, size_t maxNotes)
{
    ParsedText parsed;
    const auto addLine = [&](std::string_view line) {
        if (++parsed.lineCount <= maxNotes)
            parsed.notes.push_back(noteOfLine(line, separator));
    };
    LineSplitter splitter(lineEndOf(text));
    splitter.split(text, addLine);
    splitter.finish(addLine);
    if (parsed.lineCount > maxNotes)
        parsed.notes.clear();
    return parsed;
}

size_t beginExportLine(std::string &out, std::string_view title)
{
    out.append(title);
    out += FIELD_SEPARATOR;
    return out.size();
}

void endExportLine(std::string &out, size_t bodyStart)
{
    // A CR LF and its two spaces are as long: the body is mended where it lies.
    for (size_t hit = out.find(kCrLf, bodyStart); hit != std::string::npos;
         hit = out.find(kCrLf, hit + kCrLf.size()))
        out[hit] = out[hit + 1] = ' ';
    out.append(kCrLf);
}

std::string decodeExchangeBytes(std::string bytes)
{
    if (isRichText(bytes))
        return richTextPlain(bytes);
    if (isAscii(bytes))
        return bytes;
    if (!isValidUtf8(bytes))
        return cp1252ToStored(bytes);
    return utf8ToStored(bytes);
}

} // namespace kestrane
