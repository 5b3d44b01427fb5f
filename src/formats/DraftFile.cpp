/*
 * Turns a note draft into a small text file and back, and stores it by replacing the file whole.
 * serializeDraft writes a magic line and then seven named fields in a fixed order, and parseDraft
 * takes them back in that same order through FieldReader. writeDraftFile writes through a hidden
 * temporary file, flushes it and renames it over the path. readDraftFile hands whatever it reads
 * to parseDraft, so every failure there comes back as no draft.
 */
#include "formats/DraftFile.h"

#include "formats/Durable.h"
#include "formats/StoreError.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kestrane {
namespace {

constexpr const char *kMagic = "Kestrane note draft 1\n";
// Far beyond any field a library holds; a longer one is not a draft of ours.
constexpr size_t kMaxField = 1 << 20;

// Each field: its name, a space, its length in bytes, a line feed, the bytes, a line feed.
void putField(std::string &out, const char *name, const std::string &value)
{
    // Example: the field new with value 1 becomes "new 1", a line feed, "1", a line feed. The
    // length comes first, so a value may hold line feeds of its own, as a body can.
    out += name;
    out += ' ';
    out += std::to_string(value.size());
    out += '\n';
    out += value;
    out += '\n';
}

class FieldReader
{
public:
    explicit FieldReader(const std::string &bytes)
        : bytes_(bytes)
    { }

    std::optional<std::string> take(const std::string &name)
    {
        const std::string lead = name + ' ';
        if (bytes_.compare(at_, lead.size(), lead) != 0)
            return std::nullopt;
        const size_t digits = at_ + lead.size();
        const size_t newline = bytes_.find('\n', digits);
        size_t length = 0;
        if (newline == std::string::npos)
            return std::nullopt;
        const auto [end, error]
            = std::from_chars(bytes_.data() + digits, bytes_.data() + newline, length);
        // Refuses digits followed by anything but the line feed, a length over kMaxField, a value
        // running past the end, and a value not closed by a line feed. A failure leaves at_ where
        // it was.
        if (error != std::errc() || end != bytes_.data() + newline || length > kMaxField
            || newline + 1 + length + 1 > bytes_.size() || bytes_[newline + 1 + length] != '\n')
            return std::nullopt;
        at_ = newline + 1 + length + 1;
        return bytes_.substr(newline + 1, length);
    }

    template <typename Number> std::optional<Number> takeNumber(const std::string &name)
    {
        const auto text = take(name);
        Number value {};
        // An empty value and one with anything after the digits are refused, so "12x" never reads
        // as 12.
        if (!text || text->empty())
            return std::nullopt;
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
        if (error != std::errc() || end != text->data() + text->size())
            return std::nullopt;
        return value;
    }

    // parseDraft requires the last field to end exactly at the last byte; any trailing bytes make
    // the draft invalid.
    bool atEnd() const { return at_ == bytes_.size(); }
    void skip(size_t count) { at_ += count; }

private:
    const std::string &bytes_;
    size_t at_ = 0;
};

} // namespace

std::string serializeDraft(const NoteDraft &draft)
{
    std::string out = kMagic;
    putField(out, "library", draft.libraryPath);
    putField(out, "record", std::to_string(draft.record));
    putField(out, "hash", std::to_string(draft.recordHash));
    putField(out, "new", draft.isNew ? "1" : "0");
    putField(out, "category", draft.category);
    putField(out, "title", draft.title);
    putField(out, "body", draft.body);
    return out;
}

std::optional<NoteDraft> parseDraft(const std::string &bytes)
{
    const std::string magic = kMagic;
    if (bytes.compare(0, magic.size(), magic) != 0)
        return std::nullopt;
    FieldReader in(bytes);
    in.skip(magic.size());
    NoteDraft draft;
    // Fields are taken in the order serializeDraft writes them; a field out of order or misnamed
    // ends the parse.
    const auto library = in.take("library");
    const auto record = in.takeNumber<int>("record");
    const auto hash = in.takeNumber<uint64_t>("hash");
    const auto isNew = in.takeNumber<int>("new");
    const auto category = in.take("category");
    const auto title = in.take("title");
    const auto body = in.take("body");
    if (!library || !record || !hash || !isNew || !category || !title || !body || !in.atEnd())
        return std::nullopt;
    return NoteDraft { *library, *record, *hash, *isNew != 0, *category, *title, *body };
}

void writeDraftFile(const std::string &path, const NoteDraft &draft)
{
    // The temporary file lies in the same folder, so the rename replaces the draft in one step.
    // O_TRUNC drops a leftover from an earlier failed write, and 0600 applies when the file is
    // created.
    const std::string temp = hiddenSibling(path, "-new");
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        failFileStep("cannot write", temp, errno);
    try {
        const std::string bytes = serializeDraft(draft);
        writeFully(fd, bytes.data(), bytes.size(), 0, temp);
        syncFile(fd, temp);
        // The rename comes only after the flush, so the name never points at bytes not yet on
        // disk; any failure removes the temporary file and passes the error on.
        if (::rename(temp.c_str(), path.c_str()) != 0)
            failFileStep("cannot write", path, errno);
    } catch (...) {
        ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    ::close(fd);
    syncFolder(folderOf(path));
}

std::optional<NoteDraft> readDraftFile(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st
    {
    };
    std::string bytes;
    // An empty file, or one of 8 * kMaxField bytes or more, is not read, and its empty buffer
    // fails the magic check.
    if (::fstat(fd, &st) == 0 && st.st_size > 0 && size_t(st.st_size) < 8 * kMaxField) {
        bytes.resize(size_t(st.st_size));
        try {
            readFully(fd, bytes.data(), bytes.size(), 0, path);
        } catch (const StoreError &) {
            bytes.clear();
        }
    }
    ::close(fd);
    return parseDraft(bytes);
}

} // namespace kestrane
