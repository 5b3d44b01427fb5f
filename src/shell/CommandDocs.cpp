/*
 * Renders the command table from commandDocs() three ways: as terminal help wrapped under each
 * usage line, as an HTML table and as a Markdown table. Backtick-marked code in the descriptions
 * is dropped for the terminal, turned into code elements for HTML and kept for Markdown.
 * withCommandTable swaps a freshly made table into a document between two fixed marker comments.
 */
#include "shell/CommandDocs.h"

#include "shell/CommandLine.h"

#include <stdexcept>

namespace kestrane {
namespace {

constexpr const char *kTableStart
    = "<!-- The commands: made from kestrane-cli's own table by `make command-docs`. -->\n";
constexpr const char *kTableEnd = "<!-- The end of the commands. -->\n";
constexpr size_t kHelpWidth = 80;
constexpr const char *kHelpIndent = "      ";

// The text with its code marks taken out, as a terminal shows it.
std::string plain(const std::string &text)
{
    std::string out;
    for (char c : text)
        if (c != '`')
            out += c;
    return out;
}

// Words put on lines of at most kHelpWidth columns (counted in bytes: the texts are
// English), each line indented.
std::string wrapped(const std::string &text)
{
    std::string out;
    std::string line = kHelpIndent;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string word = text.substr(start, end - start);
        if (line.size() > std::string(kHelpIndent).size()
            && line.size() + 1 + word.size() > kHelpWidth) {
            out += line + "\n";
            line = kHelpIndent;
        }
        if (line.size() > std::string(kHelpIndent).size())
            line += ' ';
        line += word;
        start = end + 1;
    }
    return out + line + "\n";
}

// Quotes are left as they are; the result is used here only inside element text.
std::string htmlEscaped(const std::string &text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// `code` as <code>code</code>, the rest escaped.
std::string htmlText(const std::string &text)
{
    std::string out;
    bool inCode = false;
    for (char c : text) {
        if (c == '`') {
            out += inCode ? "</code>" : "<code>";
            inCode = !inCode;
        } else {
            out += htmlEscaped(std::string(1, c));
        }
    }
    return out;
}

// A table cell's text in Markdown: a bar would end the cell.
std::string markdownCell(const std::string &text)
{
    std::string out;
    for (char c : text)
        out += c == '|' ? std::string("\\|") : std::string(1, c);
    return out;
}

// The usage is escaped whole inside a code element; the description goes through htmlText.
std::string htmlTable()
{
    std::string out = "<table>\n  <tr><th>Command</th><th>Does</th></tr>\n";
    for (const CommandDoc &doc : commandDocs())
        out += "  <tr><td><code>" + htmlEscaped(doc.usage) + "</code></td><td>" + htmlText(doc.what)
            + "</td></tr>\n";
    return out + "</table>\n";
}

std::string markdownTable()
{
    std::string out = "| Command | Does |\n|---|---|\n";
    for (const CommandDoc &doc : commandDocs())
        out += "| `" + markdownCell(doc.usage) + "` | " + markdownCell(doc.what) + " |\n";
    return out;
}

} // namespace

// --version is added by hand, since runCommandLine answers it before looking in the table.
std::string commandHelpText()
{
    std::string out = "Usage:\n";
    for (const CommandDoc &doc : commandDocs())
        out += "  kestrane-cli " + doc.usage + "\n" + wrapped(plain(doc.what));
    out += "  kestrane-cli --version\n"
           "A protected library's password is typed on the terminal, which does not show it;\n"
           "with --password-stdin (any command) it is read from standard input, one a line\n"
           "(for password: the current one, then the new one; for merge: LIB's, then\n"
           "SOURCE's).\n";
    return out;
}

std::string commandTable(DocFlavour flavour)
{
    return flavour == DocFlavour::Html ? htmlTable() : markdownTable();
}

// Both markers are kept and everything between them is replaced; only the first of each counts. An
// end marker found before the start marker is refused like a missing one.
std::string withCommandTable(const std::string &document, DocFlavour flavour)
{
    const size_t start = document.find(kTableStart);
    const size_t end = document.find(kTableEnd);
    if (start == std::string::npos || end == std::string::npos || end < start)
        throw std::runtime_error("the marker lines of the table of commands are missing");
    const size_t tableStart = start + std::string(kTableStart).size();
    return document.substr(0, tableStart) + commandTable(flavour) + document.substr(end);
}

} // namespace kestrane
