/*
 * Builds the two manual pages as groff text. The program's page is fixed text. The command-line
 * page includes a COMMANDS section made from commandDocs(), where usageRoff sets each usage line
 * and roff sets each description. roff escapes backslashes, turns backtick spans bold with their
 * minus signs escaped, and writes non-ASCII UTF-8 through unicodeEscape. heading gives both pages
 * the same .TH line, which carries the version.
 */
#include "shell/ManualPages.h"

#include "shell/CommandLine.h"

#include <cctype>

namespace kestrane {
namespace {

// One UTF-8 sequence starting at text[i] as groff's named Unicode character (\[u203A]), so
// that the page reads the same whatever input encoding groff assumes; i moves past it.
std::string unicodeEscape(const std::string &text, size_t &i)
{
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte sets the length: 0xF0 and above means 4 bytes, 0xE0 and above means 3,
    // anything else 2. The mask 0x7F >> length keeps the lead byte's 3, 4 or 5 payload bits. For
    // example, E2 80 BA has length 3 and code 0x2, then 0x80, then 0x203A.
    const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    unsigned code = lead & (0x7F >> length);
    // The loop stops at the end of the text, so a sequence cut short just gives fewer bits.
    for (size_t k = 1; k < length && i + k < text.size(); ++k)
        code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    // This leaves i on the sequence's last byte, and the caller's ++i then moves past it.
    i += length - 1;
    static const char digits[] = "0123456789ABCDEF";
    std::string hex;
    // This writes four hex digits, or five once the code passes 0xFFFF. For example, 0x1F600 gives
    // "1F600".
    for (int shift = code > 0xFFFF ? 16 : 12; shift >= 0; shift -= 4)
        hex += digits[(code >> shift) & 0xF];
    return "\\[u" + hex + "]";
}

// Text for a line of the page: backslashes, minus signs (in `code`) and characters beyond
// ASCII as groff's escapes, `code` in bold, a leading dot or quote kept as text.
std::string roff(const std::string &text)
{
    std::string out;
    bool inCode = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Each backtick switches bold on or off and is not itself written.
        if (c == '`') {
            out += inCode ? "\\fR" : "\\fB";
            inCode = !inCode;
        } else if (c == '\\') {
            // groff prints \e as a backslash.
            out += "\\e";
        } else if (c == '-' && inCode) {
            // Outside code, a hyphen stays a plain hyphen.
            out += "\\-";
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            out += unicodeEscape(text, i);
        } else {
            out += c;
        }
    }
    // groff reads a line that starts with a dot or a quote as a request. The zero-width \& in
    // front makes it print as text.
    return out.starts_with('.') || out.starts_with('\'') ? "\\&" + out : out;
}

// A usage line with words as the manuals set them: command names and options in bold,
// what the user fills in (LIB, RECORD) in italics, brackets and bars as they are.
std::string usageRoff(const std::string &usage)
{
    std::string out;
    for (size_t i = 0; i < usage.size();) {
        const char c = usage[i];
        // Anything other than letters, digits and hyphens, such as spaces, brackets and bars, is
        // copied as it is.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') {
            out += c;
            ++i;
            continue;
        }
        size_t end = i;
        while (end < usage.size()
               && (std::isalnum(static_cast<unsigned char>(usage[end])) || usage[end] == '-'))
            ++end;
        std::string word = usage.substr(i, end - i);
        // A capitalised word such as LIB is set in italics. Any other word, such as "list" or
        // "--json", is set in bold, with its hyphens escaped so "--json" becomes \-\-json.
        const bool filledIn = std::isupper(static_cast<unsigned char>(word[0]));
        std::string escaped;
        for (char w : word)
            escaped += w == '-' ? std::string("\\-") : std::string(1, w);
        out += (filledIn ? "\\fI" : "\\fB") + escaped + "\\fR";
        i = end;
    }
    return out;
}

std::string heading(const std::string &name, const std::string &version)
{
    // The fields are the name, section 1, an empty date, "Kestrane" with the version as the
    // source, and "User Commands" as the manual.
    return ".TH " + name + " 1 \"\" \"Kestrane " + version + "\" \"User Commands\"\n";
}

std::string commandsSection()
{
    std::string out = ".SH COMMANDS\n";
    for (const CommandDoc &doc : commandDocs())
        out += ".TP\n" + usageRoff(doc.usage) + "\n" + roff(doc.what) + ".\n";
    return out;
}

} // namespace

std::string programManualPage(const std::string &version)
{
    // The fixed text is already written in groff form (\\- in the source is \- on the page), so it
    // is not passed through roff.
    return heading("KESTRANE", version)
        + ".SH NAME\n"
          "kestrane \\- desktop note database\n"
          ".SH SYNOPSIS\n"
          ".B kestrane\n"
          ".RI [ LIBRARY ]\n"
          ".SH DESCRIPTION\n"
          "Kestrane keeps notes in libraries: a library is one \\fI.dvk\\fR file with a folder "
          "of the same name beside it, ending in \\(lq\\ Library\\(rq, which holds the "
          "library's categories and the files and links attached to its notes.\n"
          "Each note has a title of up to 60 characters, a text of up to 12000 characters and "
          "an optional category.\n"
          ".PP\n"
          "The main window shows one library at a time: the notes sorted by title and the "
          "categories on the left, the note being edited on the right.\n"
          "Kestrane searches, sorts notes into categories, attaches files and links, exports "
          "and imports tab-delimited text, copies notes from another library, protects a "
          "library with a password, prints, and comes with a calculator.\n"
          ".PP\n"
          "Started with \\fILIBRARY\\fR, it opens that library; otherwise the one used last, "
          "or the temporary library \\fITemp.dvk\\fR, which starts afresh each time.\n"
          "Help \\[u203A] Help With Kestrane (F1) opens the help pages.\n"
          ".SH FILES\n"
          ".TP\n"
          ".I ~/Documents/Kestrane Library/\n"
          "The libraries, made at the first start with the example library "
          "\\fIExample.dvk\\fR.\n"
          ".TP\n"
          ".I $XDG_CONFIG_HOME/Orvilon/Kestrane.conf\n"
          "The settings: window size, the library used last, the appearance.\n"
          ".TP\n"
          ".I $XDG_STATE_HOME/Kestrane/\n"
          "Drafts of notes not yet saved, offered back after a crash.\n"
          ".SH SEE ALSO\n"
          ".BR kestrane\\-cli (1)\n";
}

std::string commandLineManualPage(const std::string &version)
{
    // The commands from the table go between DESCRIPTION and OPTIONS.
    return heading("KESTRANE\\-CLI", version)
        + ".SH NAME\n"
          "kestrane\\-cli \\- work on Kestrane note libraries from a terminal\n"
          ".SH SYNOPSIS\n"
          ".B kestrane\\-cli\n"
          ".I command\n"
          ".RI [ argument ...]\n"
          ".RB [ \\-\\-password\\-stdin ]\n"
          ".br\n"
          ".B kestrane\\-cli help\n"
          ".br\n"
          ".B kestrane\\-cli \\-\\-version\n"
          ".SH DESCRIPTION\n"
          "\\fBkestrane\\-cli\\fR works on the libraries of \\fBkestrane\\fR(1) for scripts "
          "and batch work, with the same code as the program.\n"
          "Text goes in and out as UTF\\-8.\n"
          "\\fILIB\\fR is a library file (\\fI.dvk\\fR), \\fIRECORD\\fR a record number as "
          "\\fBlist\\fR prints it.\n"
          "A title that begins with \\fB\\-\\fR goes after \\fB\\-\\-\\fR.\n"
        + commandsSection()
        + ".SH OPTIONS\n"
          ".TP\n"
          ".B \\-\\-password\\-stdin\n"
          "Any command: a protected library's password is read from standard input, one a line "
          "(for \\fBpassword\\fR: the current one, then the new one; for \\fBmerge\\fR: "
          "\\fILIB\\fR's, then \\fISOURCE\\fR's), instead of from the terminal, which does not "
          "show it.\n"
          "A password is never taken from the command line.\n"
          ".SH EXIT STATUS\n"
          "0 on success, 2 for a usage error, 1 for any other failure, with a one\\-line "
          "message on standard error.\n"
          ".SH SEE ALSO\n"
          ".BR kestrane (1)\n";
}

} // namespace kestrane
