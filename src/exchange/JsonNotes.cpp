#include "exchange/JsonNotes.h"

#include "exchange/RapidJson.h"

#include <rapidjson/error/en.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrane {
namespace {

// Text read from the file at a time; a value that runs past it makes the window double.
constexpr size_t kChunkBytes = size_t(4) << 20;
// Larger than any note can be (its texts, its file names and 32767 links, escaped), so
// that a string left open in a damaged document is not read whole.
constexpr size_t kLargestValue = size_t(64) << 20;
// Zero bytes after the text: its end for the parser, and room for its 16-byte reads.
constexpr size_t kPadding = 16;
// How far before the point where the text ran out the parser may place its error: at the
// start of an escape ("\uD83D\uDE00") or of a literal cut short.
constexpr size_t kErrorReach = 64;

// What the handlers below share: RapidJSON's events, each refused unless a handler takes
// it, with the reason kept for the message.
template <typename Derived>
struct Refusing : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Derived>
{
    std::string refusal;

    bool refuse(std::string why)
    {
        refusal = std::move(why);
        return false;
    }
    bool Default() { return refuse("a value of the wrong kind"); }
};

struct OneString : Refusing<OneString>
{
    std::string text;
    void reset() { text.clear(); }
    bool String(const char *s, rapidjson::SizeType n, bool)
    {
        text.assign(s, n);
        return true;
    }
};

struct OneNumber : Refusing<OneNumber>
{
    unsigned value = 0;
    void reset() { value = 0; }
    bool Uint(unsigned n)
    {
        value = n;
        return true;
    }
};

// An array of strings.
struct StringList : Refusing<StringList>
{
    std::vector<std::string> texts;
    bool inArray = false;
    void reset()
    {
        texts.clear();
        inArray = false;
    }
    bool StartArray()
    {
        if (inArray)
            return Default();
        inArray = true;
        return true;
    }
    bool EndArray(rapidjson::SizeType) { return true; }
    bool String(const char *s, rapidjson::SizeType n, bool)
    {
        if (!inArray)
            return Default();
        texts.emplace_back(s, n);
        return true;
    }
};

// One element of "notes", field by field. Only the shape the document has is taken: a
// value of another kind, or nested deeper, is refused at once.
class NoteReader : public Refusing<NoteReader>
{
public:
    JsonNote note;

    void reset()
    {
        note.title.clear();
        note.body.clear();
        note.category.clear();
        note.folder.reset();
        note.files.clear();
        note.links.clear();
        at_ = At::Note;
    }

    bool StartObject()
    {
        if (at_ == At::Note)
            at_ = At::Field;
        else if (at_ == At::LinkList) {
            note.links.push_back({ 0, {} });
            at_ = At::LinkField;
        } else
            return Default();
        return true;
    }
    bool Key(const char *s, rapidjson::SizeType n, bool)
    {
        const std::string_view key(s, n);
        if (at_ == At::LinkField)
            return linkKey(key);
        static constexpr std::pair<std::string_view, At> fields[] = {
            { "title", At::Title },   { "body", At::Body },   { "category", At::Category },
            { "folder", At::Folder }, { "files", At::Files }, { "links", At::Links },
        };
        for (const auto &[name, at] : fields)
            if (key == name) {
                at_ = at;
                return true;
            }
        return refuse("\"" + std::string(key) + "\" is not a field of a note");
    }
    bool String(const char *s, rapidjson::SizeType n, bool)
    {
        const std::string_view text(s, n);
        switch (at_) {
        case At::Title:
            note.title = text;
            break;
        case At::Body:
            note.body = text;
            break;
        case At::Category:
            note.category = text;
            break;
        case At::Folder:
            note.folder = text;
            break;
        case At::FileNames:
            note.files.emplace_back(text);
            return true;
        case At::LinkKind: {
            const std::optional<LinkType> type = linkTypeOfKind(text);
            if (!type)
                return refuse("a link's kind is \"web\" or \"email\"");
            note.links.back().type = *type;
            at_ = At::LinkField;
            return true;
        }
        case At::LinkText:
            note.links.back().text = text;
            at_ = At::LinkField;
            return true;
        default:
            return Default();
        }
        at_ = At::Field;
        return true;
    }
    bool Null()
    {
        if (at_ != At::Folder)
            return Default();
        at_ = At::Field;
        return true;
    }
    bool StartArray()
    {
        if (at_ != At::Files && at_ != At::Links)
            return Default();
        at_ = at_ == At::Files ? At::FileNames : At::LinkList;
        return true;
    }
    bool EndArray(rapidjson::SizeType)
    {
        at_ = At::Field;
        return true;
    }
    bool EndObject(rapidjson::SizeType)
    {
        if (at_ != At::LinkField)
            return true;
        if (note.links.back().type == 0)
            return refuse("a link without its \"kind\"");
        at_ = At::LinkList;
        return true;
    }

private:
    enum class At {
        Note,
        Field,
        Title,
        Body,
        Category,
        Folder,
        Files,
        FileNames,
        Links,
        LinkList,
        LinkField,
        LinkKind,
        LinkText
    };

    bool linkKey(std::string_view key)
    {
        if (key == "kind")
            at_ = At::LinkKind;
        else if (key == "text")
            at_ = At::LinkText;
        else
            return refuse("\"" + std::string(key) + "\" is not a field of a link");
        return true;
    }

    At at_ = At::Note;
};

// The document's text, read a window at a time from the start: the parser sees the window
// from the current place up to a zero byte.
class TextWindow
{
public:
    explicit TextWindow(const std::string &path)
        : path_(path)
        , fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
    {
        if (fd_ < 0)
            failFileStep("cannot read", path, errno);
        ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
        buffer_.assign(kPadding, '\0');
    }
    ~TextWindow() { ::close(fd_); }
    TextWindow(const TextWindow &) = delete;
    TextWindow &operator=(const TextWindow &) = delete;

    const char *here() const { return buffer_.data() + at_; }
    size_t left() const { return end_ - at_; }
    bool atFileEnd() const { return fileEnded_; }
    size_t offset() const { return consumed_ + at_; }
    void advance(size_t bytes) { at_ += bytes; }

    // Moves what is left to the front and reads more after it. False at the file's end.
    bool readMore()
    {
        if (fileEnded_)
            return false;
        consumed_ += at_;
        std::memmove(buffer_.data(), buffer_.data() + at_, end_ - at_);
        end_ -= at_;
        at_ = 0;
        const size_t wanted = std::max(kChunkBytes, end_);
        buffer_.resize(std::max(buffer_.size(), end_ + wanted + kPadding));
        const ssize_t got = readSome(buffer_.data() + end_, wanted);
        fileEnded_ = got == 0;
        end_ += size_t(got);
        std::memset(buffer_.data() + end_, 0, kPadding);
        return got > 0;
    }

private:
    ssize_t readSome(char *to, size_t bytes)
    {
        for (;;) {
            const ssize_t got = ::read(fd_, to, bytes);
            if (got >= 0)
                return got;
            if (errno != EINTR)
                failFileStep("cannot read", path_, errno);
        }
    }

    std::string path_;
    int fd_;
    std::string buffer_;
    size_t at_ = 0;
    size_t end_ = 0;
    size_t consumed_ = 0; // bytes of the file before the buffer's start
    bool fileEnded_ = false;
};

// Walks the document's outer object and its "notes" array; every key and value in them is
// parsed by RapidJSON, one value at a time, so that no more than a note needs to be held.
class DocumentReader
{
public:
    explicit DocumentReader(const std::string &path)
        : text_(path)
    {
        text_.readMore();
    }

    std::vector<std::string> read(const std::function<void(size_t, const JsonNote &)> &take)
    {
        bool formatSeen = false;
        std::set<std::string> seen;
        std::vector<std::string> categories;
        expect('{', "it does not begin with '{'");
        for (bool more = !skipPast('}'); more; more = !endOfMembers('}')) {
            OneString key;
            parseValue(key, "a field name");
            expect(':', "':' after a field name");
            if (!seen.insert(key.text).second)
                fail("\"" + key.text + "\" is given twice");
            if (key.text == "format") {
                OneString format;
                parseValue(format, "\"format\"");
                if (format.text != JSON_NOTES_FORMAT)
                    fail("\"format\" is not \"" + std::string(JSON_NOTES_FORMAT) + "\"");
                formatSeen = true;
            } else if (key.text == "version") {
                OneNumber version;
                parseValue(version, "\"version\"");
                if (version.value != JSON_NOTES_VERSION)
                    fail("version " + std::to_string(version.value)
                         + " of the document is not one this program reads");
            } else if (key.text == "categories") {
                StringList list;
                parseValue(list, "\"categories\"");
                categories = std::move(list.texts);
            } else if (key.text == "notes") {
                readNotes(take);
            } else {
                fail("\"" + key.text + "\" is not a field of the document");
            }
        }
        skipWhitespace();
        if (text_.left() > 0)
            fail("text follows the document's end");
        if (!formatSeen)
            fail("it has no \"format\": \"" + std::string(JSON_NOTES_FORMAT) + "\"");
        return categories;
    }

private:
    void readNotes(const std::function<void(size_t, const JsonNote &)> &take)
    {
        expect('[', "'[' after \"notes\"");
        size_t number = 0;
        for (bool more = !skipPast(']'); more; more = !endOfMembers(']')) {
            ++number;
            parseValue(note_, "note " + std::to_string(number));
            take(number, note_.note);
        }
    }

    // One value at a time, and without recursion: no nesting can exhaust the stack.
    static constexpr unsigned kParseFlags
        = rapidjson::kParseStopWhenDoneFlag | rapidjson::kParseIterativeFlag;

    template <typename Handler> void parseValue(Handler &handler, const std::string &what)
    {
        skipWhitespace();
        for (;;) {
            handler.reset();
            handler.refusal.clear();
            rapidjson::StringStream stream(text_.here());
            const rapidjson::ParseResult result = reader_.Parse<kParseFlags>(stream, handler);
            // A value that reached the end of the window may go on in the file (a number
            // read in part parses too): it is read again with more of the text.
            const size_t reached = result ? stream.Tell() : result.Offset() + kErrorReach;
            if (reached >= text_.left() && text_.left() >= kLargestValue)
                fail(what + ": it runs on for more than 64 MB, longer than any note");
            if (reached >= text_.left() && text_.readMore())
                continue;
            if (!handler.refusal.empty())
                fail(what + ": " + handler.refusal, text_.offset() + result.Offset());
            if (!result)
                fail(what + ": " + rapidjson::GetParseError_En(result.Code()),
                     text_.offset() + result.Offset());
            text_.advance(stream.Tell());
            return;
        }
    }

    // Whether the next character is `close`, which is then passed; else stays.
    bool skipPast(char close)
    {
        skipWhitespace();
        if (text_.left() == 0 || *text_.here() != close)
            return false;
        text_.advance(1);
        return true;
    }
    // After a member: true at `close`, passed; a ',' is passed and false; anything else fails.
    bool endOfMembers(char close)
    {
        if (skipPast(close))
            return true;
        expect(',', std::string("',' or '") + close + "'");
        return false;
    }
    void expect(char c, const std::string &what)
    {
        skipWhitespace();
        if (text_.left() == 0 || *text_.here() != c)
            fail(what.front() == '\'' ? what + " was expected" : what);
        text_.advance(1);
    }
    void skipWhitespace()
    {
        for (;;) {
            while (text_.left() > 0 && isJsonWhitespace(*text_.here()))
                text_.advance(1);
            if (text_.left() > 0 || !text_.readMore())
                return;
        }
    }
    static bool isJsonWhitespace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

    [[noreturn]] void fail(const std::string &why) { fail(why, text_.offset()); }
    [[noreturn]] static void fail(const std::string &why, size_t offset)
    {
        throw JsonNotesError("The file is not a Kestrane notes document: " + why + " (at byte "
                             + std::to_string(offset) + ")");
    }

    TextWindow text_;
    rapidjson::Reader reader_;
    NoteReader note_;
};

} // namespace

const char *jsonLinkKind(int16_t type)
{
    return type == WebLink ? "web" : "email";
}

std::optional<LinkType> linkTypeOfKind(std::string_view kind)
{
    if (kind == "web")
        return WebLink;
    if (kind == "email")
        return EmailAddress;
    return std::nullopt;
}

std::vector<std::string>
readJsonNotes(const std::string &path,
              const std::function<void(size_t number, const JsonNote &note)> &take)
{
    return DocumentReader(path).read(take);
}

} // namespace kestrane
