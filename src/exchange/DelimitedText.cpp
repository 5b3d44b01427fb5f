#include "exchange/DelimitedText.h"

#include "exchange/RichText.h"
#include "formats/Cp1252.h"
#include "formats/LibraryFile.h"
#include "formats/Text.h"

namespace kestrane {
namespace {

constexpr std::string_view kCrLf = "\r\n";

ImportedNote noteOf(std::string_view line, char separator)
{
    const auto split = line.find(separator);
    if (split == std::string_view::npos)
        return { blanksTrimmed(line).substr(0, TITLE_WIDTH), {} };
    return { blanksTrimmed(line.substr(0, split)).substr(0, TITLE_WIDTH),
             blanksTrimmed(line.substr(split + 1)).substr(0, BODY_WIDTH) };
}

// Blank lines are collapsed by five passes that each turn every pair of line ends, read
// from the left without overlap, into one. A pass leaves ceil(k / 2) of a run of k line
// ends, so the five leave ceil(k / 32): counting each run once gives the same lines.
size_t collapsedRun(size_t run)
{
    return (run + 31) / 32;
}

} // namespace

std::string_view lineEndOf(std::string_view text)
{
    if (text.find(kCrLf) == std::string_view::npos && text.find('\n') != std::string_view::npos)
        return "\n";
    return kCrLf;
}

ParsedText parseDelimitedText(std::string_view text, char separator, size_t maxNotes)
{
    ParsedText parsed;
    const std::string_view end = lineEndOf(text);
    const auto addLine = [&](std::string_view line) {
        if (++parsed.lineCount <= maxNotes)
            parsed.notes.push_back(noteOf(line, separator));
    };
    size_t start = 0;
    for (auto hit = text.find(end); hit != std::string_view::npos; hit = text.find(end, start)) {
        addLine(text.substr(start, hit - start));
        size_t run = 1;
        start = hit + end.size();
        while (text.substr(start, end.size()) == end) {
            ++run;
            start += end.size();
        }
        for (size_t blank = 1; blank < collapsedRun(run); ++blank)
            addLine({});
    }
    if (parsed.lineCount > maxNotes)
        parsed.notes.clear();
    return parsed;
}

void appendExportLine(std::string &out, std::string_view title, std::string_view body)
{
    out.append(title);
    out += FIELD_SEPARATOR;
    size_t pos = 0;
    for (auto hit = body.find(kCrLf); hit != std::string_view::npos; hit = body.find(kCrLf, pos)) {
        out.append(body.substr(pos, hit - pos)).append("  ");
        pos = hit + kCrLf.size();
    }
    out.append(body.substr(pos)).append(kCrLf);
}

std::string decodeExchangeBytes(std::string bytes)
{
    if (isRichText(bytes))
        return richTextPlain(bytes);
    if (isAscii(bytes) || !isValidUtf8(bytes))
        return bytes;
    return utf8ToCp1252(bytes);
}

} // namespace kestrane
