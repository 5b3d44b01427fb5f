#pragma once
// Texts between a library and the command-line tool's terminal: stored texts are in the
// stored form (Windows-1252 and references) and may hold anything a file held; the terminal
// takes UTF-8 and must never receive a control character it would act on.
#include <string>
#include <string_view>

namespace kestrane {

// A stored text for one terminal line: UTF-8, every control character shown as an escape
// (\t, \n, \r, \x1b, and the C1 controls that bytes 0x81, 0x8D, 0x8F, 0x90 and 0x9D
// decode to, and a reference to a C1 control as \u0085) and a backslash as \\, so that a
// note is one line and nothing a file holds reaches the terminal as a command.
std::string terminalLine(std::string_view stored);
// The same, appended to out.
void appendTerminalLine(std::string &out, std::string_view stored);
// A body for the terminal: the same, but its line breaks (CR LF) kept as LF.
std::string terminalText(const std::string &stored);
// A file name as the folder holds it (UTF-8) for one terminal line: control characters
// and the backslash escaped as terminalLine escapes them.
std::string terminalName(const std::string &name);
// A text from the terminal for storing: the stored form, line breaks as CR LF.
std::string storedText(const std::string &typed);

} // namespace kestrane
