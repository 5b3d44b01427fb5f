#include "exchange/ExchangeFile.h"

#include "exchange/RichText.h"
#include "exchange/TextPieces.h"
#include "formats/Cp1252.h"
#include "formats/StoreError.h"
#include "formats/StoredText.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <system_error>

namespace kestrane {
namespace {

constexpr std::string_view kCrLf = "\r\n";

// The whole file; throws StoreError when it cannot be read to its end.
std::string readWhole(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    if (!in.is_open() || in.bad())
        throw StoreError("cannot read " + path);
    return bytes;
}

} // namespace

ExchangeFile::ExchangeFile(std::string path, size_t pieceBytes)
    : path_(std::move(path))
    , pieceBytes_(std::max<size_t>(pieceBytes, 1))
{ }

ExchangeFile::Stamp ExchangeFile::stampNow() const
{
    struct stat st
    {
    };
    if (::stat(path_.c_str(), &st) != 0)
        return {};
    return { (long long)st.st_size,
             (long long)st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec };
}

bool ExchangeFile::survey()
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path_, ec))
        return false;
    surveyed_ = stampNow();
    std::ifstream in(path_, std::ios::binary);
    char head[8] = {};
    in.read(head, sizeof head);
    if (in.bad() || !in.is_open())
        return false;
    rich_ = isRichText({ head, size_t(in.gcount()) });
    in.close();
    try {
        if (!rich_) {
            surveyPlainText();
            return true;
        }
        richPlain_ = decodeExchangeBytes(readWhole(path_));
    } catch (const StoreError &) {
        return false;
    }
    lineEnd_ = lineEndOf(richPlain_);
    lineCount_ = parseDelimitedText(richPlain_, FIELD_SEPARATOR, 0).lineCount;
    return true;
}

// Counts the lines for either line end at once: which one the text uses is known only
// once it has been read to its end. Pieces end after LF, so no CR LF is split.
void ExchangeFile::surveyPlainText()
{
    TextPieces pieces(path_, "\n", pieceBytes_);
    LineSplitter crLfLines(kCrLf), lfLines("\n");
    size_t crLfCount = 0, lfCount = 0;
    const auto countCrLf = [&](std::string_view) { ++crLfCount; };
    const auto countLf = [&](std::string_view) { ++lfCount; };
    bool ascii = true, validUtf8 = true;
    for (auto piece = pieces.next(); !piece.empty(); piece = pieces.next()) {
        crLfLines.split(piece, countCrLf);
        lfLines.split(piece, countLf);
        // Pieces end after an LF, which no UTF-8 sequence holds: each is checked alone.
        if (!isAscii(piece)) {
            ascii = false;
            validUtf8 = validUtf8 && isValidUtf8(piece);
        }
    }
    crLfLines.finish(countCrLf);
    lfLines.finish(countLf);
    utf8_ = validUtf8 && !ascii;
    const bool lfOnly = crLfCount == 0 && lfCount > 0;
    lineEnd_ = lfOnly ? "\n" : std::string(kCrLf);
    lineCount_ = lfOnly ? lfCount : crLfCount;
}

size_t ExchangeFile::readNotes(const NoteTaker &take)
{
    LineSplitter splitter(lineEnd_);
    size_t handed = 0;
    if (rich_) {
        handed = takeNotes(richPlain_, splitter, take);
    } else {
        TextPieces pieces(path_, lineEnd_, pieceBytes_);
        for (auto piece = pieces.next(); !piece.empty(); piece = pieces.next()) {
            if (utf8_) {
                decoded_.clear();
                appendUtf8AsStored(decoded_, piece);
                piece = decoded_;
            } else if (piece.find('\xFF') != std::string_view::npos) {
                decoded_ = cp1252ToStored(piece);
                piece = decoded_;
            }
            handed += takeNotes(piece, splitter, take);
        }
    }
    handed += takeNotes({}, splitter, take);
    if (stampNow() != surveyed_)
        throw StoreError(TEXT_CHANGED_REASON);
    return handed;
}

// The notes of text, and with an empty text the blank lines the last run leaves.
size_t ExchangeFile::takeNotes(std::string_view text, LineSplitter &splitter, const NoteTaker &take)
{
    notes_.clear();
    const auto addLine
        = [&](std::string_view line) { notes_.push_back(noteOfLine(line, FIELD_SEPARATOR)); };
    if (text.empty())
        splitter.finish(addLine);
    else
        splitter.split(text, addLine);
    take(notes_);
    return notes_.size();
}

} // namespace kestrane
