#pragma once
// The text a search looks at for one note: its record number, title, body and category,
// then the names of the files in its attachment folder and the texts of its links file,
// joined by single spaces.
#include "state/RecordTable.h"

#include <string>
#include <string_view>

namespace kestrane {

// Builds searched texts one after another into one buffer, so a search over a whole
// library allocates nothing for notes without attachments.
class SearchedTextBuilder
{
public:
    explicit SearchedTextBuilder(std::string libraryFolderPath);

    // The searched text of a row with its body; valid until the next call. Folders and links files
    // that cannot be read add nothing.
    std::string_view build(const RecordRow &row, std::string_view body);
    // The same with the body as its field stores it (shifted, padding stripped).
    std::string_view buildFromStored(const RecordRow &row, std::string_view storedBody);
    // Its start: the record number and title, then bodyStart (the body's first bytes).
    std::string_view head(const RecordRow &row, std::string_view bodyStart);
    // Its end: bodyEnd (the body's last bytes), then the category, files and links.
    std::string_view tail(const RecordRow &row, std::string_view bodyEnd);

private:
    void appendHead(const RecordRow &row);
    void appendTail(const RecordRow &row);
    void appendAttachments(const std::string &folderName);
    void appendLinkTexts(const std::string &folder);

    std::string libraryFolderPath_;
    std::string text_;
};

} // namespace kestrane
