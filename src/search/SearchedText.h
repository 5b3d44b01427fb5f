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

private:
    void appendAttachments(const std::string &folderName);
    void appendLinkTexts(const std::string &linksPath);

    std::string libraryFolderPath_;
    std::string text_;
};

} // namespace kestrane
