#include "exchange/RichText.h"

#include "formats/StoredText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>
#include <vector>

namespace kestrane {
namespace {

// Destinations whose text is not part of the document.
constexpr std::array<std::string_view, 24> kHiddenDestinations
    = { "fonttbl",   "colortbl",     "stylesheet",
        "info",      "pict",         "object",
        "header",    "headerl",      "headerr",
        "headerf",   "footer",       "footerl",
        "footerr",   "footerf",      "fldinst",
        "themedata", "latentstyles", "colorschememapping",
        "datastore", "listtable",    "listoverridetable",
        "rsidtbl",   "xmlnstbl",     "generator" };

struct Group
{
    // Set by a hidden destination or \* in this group. Inner groups inherit it, so their text is
    // dropped too.
    bool hidden = false;
    int fallbackChars = 1; // \uc: characters that follow a \u as its fallback
};

// The text a control word stands for, or nothing.
std::string_view wordText(std::string_view word)
{
    static const std::array<std::pair<std::string_view, std::string_view>, 15> texts = { {
        { "par", "\r\n" },
        { "line", "\r\n" },
        { "sect", "\r\n" },
        { "page", "\r\n" },
        { "row", "\r\n" },
        { "tab", "\t" },
        { "cell", "\t" },
        { "emdash", "\x97" },
        { "endash", "\x96" },
        { "lquote", "\x91" },
        { "rquote", "\x92" },
        { "ldblquote", "\x93" },
        { "rdblquote", "\x94" },
        { "bullet", "\x95" },
        { "emspace", " " },
    } };
    for (const auto &[name, text] : texts)
        if (name == word)
            return text;
    return {};
}

class Reader
{
public:
    explicit Reader(std::string_view rtf)
        : rtf_(rtf)
    { }

    std::string read()
    {
        // Raw CR and LF are only formatting; line breaks come from control words such as \par.
        while (pos_ < rtf_.size()) {
            const char c = rtf_[pos_++];
            if (c == '{')
                groups_.push_back(groups_.empty() ? Group {} : groups_.back());
            else if (c == '}')
                closeGroup();
            else if (c == '\\')
                control();
            else if (c != '\r' && c != '\n')
                emit(std::string_view(&c, 1));
        }
        return std::move(out_);
    }

private:
    bool hidden() const { return !groups_.empty() && groups_.back().hidden; }

    void closeGroup()
    {
        // An unmatched '}' is ignored.
        if (!groups_.empty())
            groups_.pop_back();
    }

    // Text of the document; a character right after \u is its fallback and is skipped.
    void emit(std::string_view text)
    {
        if (skip_ > 0) {
            --skip_;
            return;
        }
        if (!hidden())
            out_ += text;
    }

    void control()
    {
        if (pos_ >= rtf_.size())
            return;
        const char c = rtf_[pos_];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++pos_;
            symbol(c);
            return;
        }
        const size_t start = pos_;
        while (pos_ < rtf_.size() && std::isalpha(static_cast<unsigned char>(rtf_[pos_])))
            ++pos_;
        const std::string_view word = rtf_.substr(start, pos_ - start);
        int value = 0;
        const bool hasValue = number(value);
        if (pos_ < rtf_.size() && rtf_[pos_] == ' ')
            ++pos_;
        controlWord(word, hasValue ? value : 1, hasValue);
    }

    bool number(int &value)
    {
        const char *first = rtf_.data() + pos_;
        const auto [last, error] = std::from_chars(first, rtf_.data() + rtf_.size(), value);
        if (error != std::errc())
            return false;
        pos_ += size_t(last - first);
        return true;
    }

    void symbol(char c)
    {
        switch (c) {
        case '\'': {
            int byte = 0;
            const char *first = rtf_.data() + pos_;
            // At most two hex digits follow \'. Only as many as parse are consumed, and a failed
            // parse emits nothing.
            const char *end = rtf_.data() + std::min(rtf_.size(), pos_ + 2);
            const auto [last, error] = std::from_chars(first, end, byte, 16);
            pos_ += size_t(last - first);
            if (error == std::errc()) {
                const char b = char(byte);
                emit(std::string_view(&b, 1));
            }
            break;
        }
        case '*':
            // \* hides the rest of the current group, whatever destination follows.
            if (!groups_.empty())
                groups_.back().hidden = true;
            break;
        case '~':
            emit("\xA0");
            break;
        case '_':
            emit("-");
            break;
        // A backslash before a raw line break stands for a paragraph break.
        case '\r':
        case '\n':
            emit("\r\n");
            break;
        // An optional hyphen is dropped.
        case '-':
            break;
        // \\, \{, \} and other symbols stand for themselves.
        default:
            emit(std::string_view(&c, 1));
            break;
        }
    }

    void controlWord(std::string_view word, int value, bool hasValue)
    {
        if (word == "u" && hasValue) {
            unicodeCharacter(char32_t(value < 0 ? value + 65536 : value));
            // The fallback count is set even after a high surrogate, which itself emits nothing.
            skip_ = groups_.empty() ? 1 : groups_.back().fallbackChars;
        } else if (word == "uc" && !groups_.empty()) {
            groups_.back().fallbackChars = value;
        } else if (std::find(kHiddenDestinations.begin(), kHiddenDestinations.end(), word)
                   != kHiddenDestinations.end()) {
            if (!groups_.empty())
                groups_.back().hidden = true;
        } else if (const std::string_view text = wordText(word); !text.empty()) {
            emit(text);
        }
    }

    // A character of \u: one of UTF-16, a character beyond it as its two surrogates.
    void unicodeCharacter(char32_t unit)
    {
        const char32_t high = std::exchange(highSurrogate_, 0);
        if (unit >= 0xD800 && unit <= 0xDBFF)
            highSurrogate_ = unit;
        else if (unit >= 0xDC00 && unit <= 0xDFFF)
            emit(codePointToStored(high != 0 ? 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00)
                                             : REPLACEMENT_CHARACTER));
        else
            emit(codePointToStored(unit));
    }

    std::string_view rtf_;
    size_t pos_ = 0;
    char32_t highSurrogate_ = 0;
    std::vector<Group> groups_;
    int skip_ = 0;
    std::string out_;
};

} // namespace

bool isRichText(std::string_view bytes)
{
    // Only the opening of the header is checked.
    return bytes.starts_with("{\\rtf");
}

std::string richTextPlain(std::string_view rtf)
{
    return cp1252ToStored(Reader(rtf).read());
}

} // namespace kestrane
