/*
 * Small string helpers: trimming spaces or white space, removing every occurrence of a substring,
 * and turning every line break into CR LF. blanksTrimmed steps over eight-space words before
 * single bytes, as record fields are mostly padding, and returns a view into the same text.
 */
#include "formats/Text.h"

#include <cstdint>
#include <cstring>

namespace kestrane {
namespace {

std::string trimBy(std::string_view text, std::string_view set)
{
    const auto first = text.find_first_not_of(set);
    // A text made only of characters from the set gives an empty result.
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(set);
    return std::string(text.substr(first, last - first + 1));
}

constexpr uint64_t kEightBlanks = 0x2020202020202020ULL;

bool eightBlanksAt(const char *bytes)
{
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word == kEightBlanks;
}

} // namespace

std::string_view blanksTrimmed(std::string_view text)
{
    // A record field is mostly padding: it is stepped over eight bytes at a time.
    const char *data = text.data();
    size_t end = text.size();
    // A 20-byte field "ab" followed by 18 spaces: end goes 20, 12, 4, then byte by byte to 2.
    while (end >= 8 && eightBlanksAt(data + end - 8))
        end -= 8;
    while (end > 0 && data[end - 1] == ' ')
        --end;
    size_t first = 0;
    // first is kept below end, so the two scans never overlap.
    while (first + 8 <= end && eightBlanksAt(data + first))
        first += 8;
    while (first < end && data[first] == ' ')
        ++first;
    return text.substr(first, end - first);
}

std::string trimBlanks(std::string_view text)
{
    return std::string(blanksTrimmed(text));
}

std::string trimWhite(std::string_view text)
{
    return trimBy(text, " \t\r\n");
}

std::string removeAll(std::string_view text, std::string_view what)
{
    if (what.empty())
        return std::string(text);
    std::string out;
    size_t pos = 0;
    // The search resumes after each removed match, so removing "aa" from "aaa" leaves "a".
    for (auto hit = text.find(what); hit != std::string_view::npos; hit = text.find(what, pos)) {
        out.append(text.substr(pos, hit - pos));
        pos = hit + what.size();
    }
    out.append(text.substr(pos));
    return out;
}

std::string withCrLf(const std::string &text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            out += "\r\n";
            // CR LF counts as one break, and a lone CR or LF each becomes CR LF: "a\r\r\nb" gives
            // "a\r\n\r\nb".
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace kestrane
