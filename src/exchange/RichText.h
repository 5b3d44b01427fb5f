#pragma once
// The plain text of a rich-text (RTF) file, as a text box that loads the file shows it: an
// import of such a file reads its text, not its markup.
#include <string>
#include <string_view>

namespace kestrane {

// True when the bytes are a rich-text document ("{\rtf" at their start).
bool isRichText(std::string_view bytes);

// The document's text in the stored form: paragraphs and line breaks end with CR LF, tabs and
// table cells are tabs, table rows end with CR LF; font tables, pictures, document
// information and other hidden parts are left out.
std::string richTextPlain(std::string_view rtf);

} // namespace kestrane
