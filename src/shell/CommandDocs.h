#pragma once
// The commands of kestrane-cli as its help, the help page and the README show them, all
// made from the one table the command line runs, so that none of them can drift from it.
#include <string>

namespace kestrane {

// What `kestrane-cli help` prints.
std::string commandHelpText();

// Where the table of commands goes: a web page or a Markdown file.
enum class DocFlavour { Html, Markdown };

// The table of commands in that flavour.
std::string commandTable(DocFlavour flavour);

// The text of a document with the table between its two marker lines made again; throws
// std::runtime_error when the markers are missing.
std::string withCommandTable(const std::string &document, DocFlavour flavour);

} // namespace kestrane
