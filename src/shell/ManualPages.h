#pragma once
// The manual pages kestrane(1) and kestrane-cli(1) in man's own markup, the commands made
// from the one table the command line runs, so that the manual cannot drift from it.
#include <string>

namespace kestrane {

// kestrane(1): the desktop program, the files it keeps and where.
std::string programManualPage(const std::string &version);
// kestrane-cli(1): every command of the table, its options and exit status.
std::string commandLineManualPage(const std::string &version);

} // namespace kestrane
