#pragma once
// Small text helpers shared by the store and its neighbours.
#include <string>
#include <string_view>

namespace kestrane {

// The text without its leading and trailing blanks (spaces only, as the record fields pad
// with them), as a view of it or as a text of its own.
std::string_view blanksTrimmed(std::string_view text);
std::string trimBlanks(std::string_view text);
// Removes leading and trailing white space (space, tab, CR, LF), as a name box is read.
std::string trimWhite(std::string_view text);
// Every occurrence of `what` removed from `text`.
std::string removeAll(std::string_view text, std::string_view what);

// Line breaks of any kind as CR LF, as bodies are stored.
std::string withCrLf(const std::string &text);

} // namespace kestrane
