/*
 * Writes the library's notes, in table order, one tab-delimited line each, into a ReplacingFile
 * that takes the old file's place only at commit(). Notes are grouped 64 to a block.
 */
#include "exchange/Export.h"

#include "exchange/DelimitedText.h"
#include "exchange/ReplacingFile.h"
#include "formats/LibraryFile.h"
#include "formats/OrderedBlocks.h"
#include "formats/StoredText.h"
#include "store/NoteBodies.h"

#include <algorithm>

namespace kestrane {
namespace {

// Notes a block holds: blocks are made on two threads and written in order.
constexpr size_t kBlockNotes = 64;

} // namespace

void writeExportFile(const Library &library, const std::string &path, ExportEncoding encoding)
{
    ReplacingFile file(path, ReplacingFile::Existing::Replace);
    const NoteBodies bodies(library);
    const RecordTable &table = library.table();
    const size_t notes = table.size();
    const auto makeBlock = [&](size_t index, std::string &block) {
        std::string lines;
        // For UTF-8 the lines are built in the stored form and then converted into block; for
        // Windows-1252 they go straight into block.
        std::string &out = encoding == ExportEncoding::Utf8 ? lines : block;
        const size_t end = std::min(notes, (index + 1) * kBlockNotes);
        for (size_t r = index * kBlockNotes; r < end; ++r) {
            const size_t bodyStart = beginExportLine(out, table[r].title);
            bodies.appendBody(int(r) + 1, out);
            endExportLine(out, bodyStart);
        }
        if (encoding == ExportEncoding::Utf8)
            appendStoredAsUtf8(block, lines);
    };
    // The count rounds up: 130 notes give (130 + 63) / 64 = 3 blocks, and block 2 holds rows 128
    // and 129 only.
    writeBlocksInOrder((notes + kBlockNotes - 1) / kBlockNotes, makeBlock,
                       [&](std::string_view block) { file.write(block); });
    file.commit();
}

} // namespace kestrane
