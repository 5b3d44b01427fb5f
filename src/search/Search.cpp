#include "search/Search.h"

#include "store/Cp1252.h"
#include "store/Text.h"

#include <vector>

namespace kestrane {

bool containsFolded(std::string_view text, std::string_view key)
{
    if (key.size() > text.size())
        return false;
    for (size_t start = 0; start + key.size() <= text.size(); ++start) {
        size_t k = 0;
        while (k < key.size()
               && foldCase(static_cast<unsigned char>(text[start + k]))
                      == foldCase(static_cast<unsigned char>(key[k])))
            ++k;
        if (k == key.size())
            return true;
    }
    return false;
}

void filterByCategory(Context &ctx)
{
    AppState &s = ctx.state;
    ctx.navigator.setResultList({});
    if (s.lastRecordNumber < 2)
        return;
    s.matchTable.clear();
    std::vector<std::string> titles;
    for (size_t r = 0; r < s.recordTable.size(); ++r) {
        const RecordRow &row = s.recordTable[r];
        if (containsFolded(trimBlanks(row.category), s.categoryFilter)) {
            s.matchTable.push_back({int(r) + 1, row.title});
            titles.push_back(row.title);
        }
    }
    ctx.navigator.setResultList(titles);
    ctx.navigator.showResultList();
    if (!titles.empty()) {
        ctx.navigator.selectResult(0);
    } else {
        ctx.editor.setTitle("");
        ctx.editor.setBody("");
        ctx.editor.hideAttachmentTrees();
        s.noteDirty = false;
        s.titleChanged = false;
        // No note is current, so text typed into the emptied boxes is never saved over one.
        s.currentRecordNumber = 0;
    }
    ctx.frame.setNotesPanel("There are " + std::to_string(titles.size()) + " records in the "
                            + s.categoryFilter + " category");
}

} // namespace kestrane
