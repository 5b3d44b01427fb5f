#include "exchange/Export.h"

#include "exchange/DelimitedText.h"
#include "exchange/ReplacingFile.h"
#include "formats/Cp1252.h"
#include "formats/LibraryFile.h"
#include "formats/OrderedBlocks.h"
#include "store/Library.h"
#include "store/NoteBodies.h"

#include <algorithm>

namespace kestrane {
namespace {

constexpr const char *kExportFilter = "Tab delimited text files (*.txt)|*.txt";
constexpr const char *kExportFailed = "Please verify the file is not in use by another program.";
// Notes a block holds: blocks are made on two threads and written in order.
constexpr size_t kBlockNotes = 64;

std::string replaceQuestion(const std::string &path)
{
    return utf8ToCp1252(fileNameOf(path)) + " already exists.\nDo you want to replace it?";
}

} // namespace

void writeExportFile(const AppState &state, const std::string &path, ExportEncoding encoding)
{
    ReplacingFile file(path, ReplacingFile::Existing::Replace);
    const NoteBodies bodies(state);
    const size_t notes = state.recordTable.size();
    const auto makeBlock = [&](size_t index, std::string &block) {
        std::string lines;
        std::string &out = encoding == ExportEncoding::Utf8 ? lines : block;
        const size_t end = std::min(notes, (index + 1) * kBlockNotes);
        for (size_t r = index * kBlockNotes; r < end; ++r) {
            const size_t bodyStart = beginExportLine(out, state.recordTable[r].title);
            bodies.appendBody(int(r) + 1, out);
            endExportLine(out, bodyStart);
        }
        if (encoding == ExportEncoding::Utf8)
            appendCp1252AsUtf8(block, lines);
    };
    writeBlocksInOrder((notes + kBlockNotes - 1) / kBlockNotes, makeBlock,
                       [&](std::string_view block) { file.write(block); });
    file.commit();
}

bool exportTabDelimited(Context &ctx)
{
    const auto chosen
        = ctx.files.chooseFileToSave({ "", kExportFilter, ctx.folders.documentsFolder(), "" });
    if (!chosen)
        return false;
    if (ctx.fileOps.fileExists(*chosen)
        && ctx.prompter.ask(replaceQuestion(*chosen), "Confirm Save As", Buttons::YesNo)
            != Answer::Yes)
        return false;
    ctx.busy.setBusy(true);
    try {
        writeExportFile(ctx.state, *chosen, ExportEncoding::Cp1252);
    } catch (const StoreError &) {
        ctx.busy.setBusy(false);
        ctx.prompter.ask(kExportFailed, "Error!", Buttons::Ok);
        return false;
    }
    ctx.busy.setBusy(false);
    return true;
}

} // namespace kestrane
