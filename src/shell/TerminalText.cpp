#include "shell/TerminalText.h"

#include "formats/StoredText.h"

#include <cstring>

namespace kestrane {
namespace {

std::string replaceAll(std::string_view text, std::string_view what, std::string_view with)
{
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    for (auto hit = text.find(what); hit != std::string_view::npos; hit = text.find(what, pos)) {
        out.append(text.substr(pos, hit - pos)).append(with);
        pos = hit + what.size();
    }
    return out.append(text.substr(pos));
}

// The escape of a control character, or nothing for a character shown as it is.
std::string_view escapeOf(unsigned char c, char (&hex)[5])
{
    switch (c) {
    case '\\':
        return "\\\\";
    case '\t':
        return "\\t";
    case '\n':
        return "\\n";
    case '\r':
        return "\\r";
    default:
        break;
    }
    // C0, DEL, and the five codes Windows-1252 leaves undefined, which decode to C1 controls.
    const bool control
        = c < 0x20 || c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
    if (!control)
        return {};
    static constexpr char digits[] = "0123456789abcdef";
    hex[0] = '\\';
    hex[1] = 'x';
    hex[2] = digits[c >> 4];
    hex[3] = digits[c & 0x0F];
    hex[4] = '\0';
    return { hex, 4 };
}

// Printable ASCII but the backslash and the ampersand that may begin a reference: shown
// byte for byte, the same in UTF-8.
bool isPlainAscii(std::string_view stored)
{
    for (const char c : stored) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7E || byte == '\\' || byte == '&')
            return false;
    }
    return true;
}

// The escape of a reference to a C1 control (U+0080 to U+009F), which a terminal may act on,
// and its length in length; nothing for any other text at stored[k].
std::string_view referenceEscape(std::string_view stored, size_t k, size_t &length, char (&hex)[7])
{
    char32_t cp = 0;
    length = referenceAt(stored, k, cp);
    if (length == 0 || cp > 0x9F)
        return {};
    static constexpr char digits[] = "0123456789abcdef";
    std::memcpy(hex, "\\u00", 4);
    hex[4] = digits[cp >> 4];
    hex[5] = digits[cp & 0x0F];
    hex[6] = '\0';
    return { hex, 6 };
}

// Appends the text for the terminal: runs that need no escape are converted as they stand.
void appendEscaped(std::string &out, std::string_view stored, bool keepLineBreaks)
{
    // Most titles hold nothing to escape or convert: those are appended whole.
    if (isPlainAscii(stored)) {
        out += stored;
        return;
    }
    char hex[5];
    char c1[7];
    size_t run = 0; // the first byte not yet appended
    for (size_t k = 0; k < stored.size(); ++k) {
        const auto c = static_cast<unsigned char>(stored[k]);
        const bool lineBreak
            = keepLineBreaks && c == '\r' && k + 1 < stored.size() && stored[k + 1] == '\n';
        size_t length = 1;
        std::string_view escape = lineBreak ? std::string_view("\n") : escapeOf(c, hex);
        if (c == '&')
            escape = referenceEscape(stored, k, length, c1);
        if (escape.empty() || (keepLineBreaks && c == '\n'))
            continue;
        appendStoredAsUtf8(out, stored.substr(run, k - run));
        out += escape;
        k += lineBreak ? 1 : length - 1;
        run = k + 1;
    }
    appendStoredAsUtf8(out, stored.substr(run));
}

std::string escapeForTerminal(std::string_view stored, bool keepLineBreaks)
{
    std::string out;
    appendEscaped(out, stored, keepLineBreaks);
    return out;
}

} // namespace

std::string terminalLine(std::string_view stored)
{
    return escapeForTerminal(stored, false);
}

void appendTerminalLine(std::string &out, std::string_view stored)
{
    appendEscaped(out, stored, false);
}

std::string terminalText(const std::string &stored)
{
    return escapeForTerminal(stored, true);
}

std::string terminalName(const std::string &name)
{
    std::string out;
    char hex[5];
    for (size_t k = 0; k < name.size(); ++k) {
        const auto c = static_cast<unsigned char>(name[k]);
        const auto next = k + 1 < name.size() ? static_cast<unsigned char>(name[k + 1]) : 0;
        if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
            // A C1 control in UTF-8.
            out += "\\u00";
            out += "0123456789abcdef"[next >> 4];
            out += "0123456789abcdef"[next & 0x0F];
            ++k;
        } else if (c < 0x80 && !escapeOf(c, hex).empty()) {
            out += escapeOf(c, hex);
        } else {
            out += char(c);
        }
    }
    return out;
}

std::string storedText(const std::string &typed)
{
    return replaceAll(replaceAll(utf8ToStored(typed), "\r\n", "\n"), "\n", "\r\n");
}

} // namespace kestrane
