#include "exchange/Export.h"

#include "exchange/DelimitedText.h"
#include "exchange/ReplacingFile.h"
#include "formats/Cp1252.h"
#include "formats/LibraryFile.h"
#include "store/Library.h"
#include "store/NoteBodies.h"

namespace kestrane {
namespace {

constexpr const char *kExportFilter = "Tab delimited text files (*.txt)|*.txt";
constexpr const char *kExportFailed = "Please verify the file is not in use by another program.";
// Lines are gathered into blocks of about this size before they are written.
constexpr size_t kBlockBytes = size_t(1) << 22;

std::string replaceQuestion(const std::string &path)
{
    return utf8ToCp1252(fileNameOf(path)) + " already exists.\nDo you want to replace it?";
}

void writeBlock(ReplacingFile &file, std::string &block, ExportEncoding encoding)
{
    file.write(encoding == ExportEncoding::Utf8 ? cp1252ToUtf8(block) : block);
    block.clear();
}

} // namespace

void writeExportFile(const AppState &state, const std::string &path, ExportEncoding encoding)
{
    ReplacingFile file(path, ReplacingFile::Existing::Replace);
    const NoteBodies bodies(state);
    std::string block;
    block.reserve(kBlockBytes + RECORD_LENGTH);
    for (size_t r = 0; r < state.recordTable.size(); ++r) {
        const size_t bodyStart = beginExportLine(block, state.recordTable[r].title);
        bodies.appendBody(int(r) + 1, block);
        endExportLine(block, bodyStart);
        if (block.size() >= kBlockBytes)
            writeBlock(file, block, encoding);
    }
    writeBlock(file, block, encoding);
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
