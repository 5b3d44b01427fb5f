/*
 * Runs the command-line attachment commands on a library opened through CommandSession: listing
 * opens it for reading, the rest for writing. Arguments count from 0: the library, the record,
 * then the files, URL, file name or link number. Each command finds the note's folder through
 * noteFolder, which refuses a folder that is a link. attach and link then make the folder with
 * madeNoteFolder before they write. Bad arguments raise UsageError, and refusals raise
 * CommandFailure or go through failWith, so a command stops at its first problem.
 */
#include "shell/AttachmentCommands.h"

#include "attachments/AttachFile.h"
#include "attachments/AttachmentFolder.h"
#include "attachments/Links.h"
#include "formats/StoredText.h"
#include "shell/JsonOutput.h"
#include "shell/TerminalText.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <system_error>

namespace kestrane {
namespace {

std::string fileNameOfPath(const std::string &path)
{
    // With no slash, rfind gives npos and npos + 1 wraps to 0, so the whole path is the name:
    // "x/a.txt" gives "a.txt", and "a.txt" stays "a.txt".
    return path.substr(path.rfind('/') + 1);
}

bool contains(const std::vector<std::string> &names, const std::string &name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Checks every file before one is copied, so a refused command changes nothing.
void checkFilesToAttach(const std::vector<std::string> &paths,
                        const std::vector<std::string> &attached, bool replace)
{
    // Holds the names checked so far, to catch two paths ending in the same name, such as
    // "x/a.txt" and "y/a.txt".
    std::vector<std::string> names;
    for (const std::string &path : paths) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec))
            throw CommandFailure("no file " + path);
        const std::string name = fileNameOfPath(path);
        // The refusal message says a copy of this name would replace the note's links, so the name
        // is refused even with --replace.
        if (name == LINKS_FILE_NAME)
            throw CommandFailure("a file named Links.log cannot be attached: it would replace "
                                 "the note's links");
        if (contains(names, name))
            throw CommandFailure("two files named " + name);
        // Without --replace, a name already in the folder is refused here, before any copying,
        // rather than by attachFileTo partway through the list.
        if (!replace && contains(attached, name))
            throw CommandFailure(name + " is attached to the note already (--replace replaces it)");
        names.push_back(name);
    }
}

int linkNumber(const std::string &argument)
{
    int n = 0;
    const char *end = argument.data() + argument.size();
    // The whole argument must parse as a number of at least 1. "2" passes; "2x" fails because last
    // stops short of end; "0" fails on n < 1; an empty argument fails with an error.
    const auto [last, error] = std::from_chars(argument.data(), end, n);
    if (error != std::errc() || last != end || n < 1)
        throw UsageError("N must be a link's number from 1, as attachments lists them: "
                         + argument);
    return n;
}

// What attachments lists, for its JSON: file names as the folder holds them, links as text.
std::vector<JsonAttachment> attachmentsOf(const std::optional<std::string> &folder)
{
    std::vector<JsonAttachment> attachments;
    for (const std::string &name : listAttachedFiles(folder))
        attachments.push_back({ "file", name });
    for (const ListedLink &listed : listLinks(folder))
        attachments.push_back(
            { listed.link.type == WebLink ? "web" : "email", storedToUtf8(listed.link.text) });
    return attachments;
}

} // namespace

namespace {

// The attachment folder of the note of a record given on the command line; one that is a
// link is refused.
std::optional<std::string> noteFolder(CommandSession &session, const std::string &record)
{
    const auto folder = attachmentFolderOfRow(session.library(), session.rowOfRecord(record));
    // linkedFolderNotice gives a refusal when the folder is a link, and failWith ends the command
    // with it.
    if (const auto refusal = linkedFolderNotice(folder))
        failWith(*refusal);
    return folder;
}

// Gives the note of a record given on the command line its attachment folder.
std::string madeNoteFolder(CommandSession &session, const std::string &record)
{
    // Passes false where the window passes its unsaved-edit flag.
    const NoteFolder made = ensureAttachmentFolder(session.library(), session.recordOf(record),
                                                   false, localTimeNow());
    if (made.failure)
        failWith(*made.failure);
    // A call without a failure can still yield no folder, and that case ends the command too.
    if (!made.folder)
        throw CommandFailure("the note's attachment folder could not be made");
    return *made.folder;
}

} // namespace

void runAttach(CommandCall &call)
{
    CommandSession session;
    session.open(call.arguments[0], CommandSession::Access::Write, call.passwords);
    // Every argument after the library and the record is a file path.
    const std::vector<std::string> paths(call.arguments.begin() + 2, call.arguments.end());
    const bool replace = call.options.contains("--replace");
    // All files are checked against the folder's current list before madeNoteFolder runs, so a
    // refused attach neither makes a folder nor copies a file.
    checkFilesToAttach(paths, listAttachedFiles(noteFolder(session, call.arguments[1])), replace);
    const std::string folder = madeNoteFolder(session, call.arguments[1]);
    for (const std::string &path : paths) {
        const AttachResult attached = attachFileTo(folder, path, replace);
        if (attached.notice)
            failWith(*attached.notice);
        // A name found taken despite the checks ends the command, using the window's duplicate
        // question as its message.
        if (attached.outcome == AttachOutcome::NameTaken)
            throw CommandFailure(DUPLICATE_FILE_QUESTION);
    }
}

void runLink(CommandCall &call)
{
    const auto email = call.options.find("--email");
    const bool isEmail = email != call.options.end();
    // Exactly one of a URL or --email is accepted. With --email there must be only the library and
    // the record (2 arguments); without it there must be 3. Giving both or neither is refused.
    if (isEmail == (call.arguments.size() == 3))
        throw UsageError("give either a URL or --email ADDRESS");
    const std::string &typed = isEmail ? email->second : call.arguments[2];
    // Blanks are removed after conversion to stored text, so a link of blanks alone is refused
    // before the library is opened.
    const std::string text = withoutBlanks(utf8ToStored(typed));
    if (text.empty())
        throw UsageError("the link is empty");
    CommandSession session;
    session.open(call.arguments[0], CommandSession::Access::Write, call.passwords);
    // Called only for its refusal of a linked folder; its result is discarded.
    noteFolder(session, call.arguments[1]);
    const std::string folder = madeNoteFolder(session, call.arguments[1]);
    if (const auto failure = appendLink(folder, isEmail ? EmailAddress : WebLink, text))
        failWith(*failure);
}

void runAttachments(CommandCall &call)
{
    CommandSession session;
    session.open(call.arguments[0], CommandSession::Access::Read, call.passwords);
    const auto folder = noteFolder(session, call.arguments[1]);
    // --json writes the same entries built by attachmentsOf. The plain listing instead passes each
    // name and link through terminalName or terminalLine.
    if (call.options.contains("--json"))
        return writeJsonAttachments(call.out, attachmentsOf(folder));
    std::string listing;
    for (const std::string &name : listAttachedFiles(folder))
        listing += "file\t" + terminalName(name) + "\n";
    for (const ListedLink &listed : listLinks(folder))
        listing += (listed.link.type == WebLink ? "web\t" : "email\t")
            + terminalLine(listed.link.text) + "\n";
    call.out << listing;
}

void runDetach(CommandCall &call)
{
    CommandSession session;
    session.open(call.arguments[0], CommandSession::Access::Write, call.passwords);
    const auto folder = noteFolder(session, call.arguments[1]);
    const std::string &name = call.arguments[2];
    // Only a name that listAttachedFiles returns is deleted, so an unknown name is reported
    // instead of being passed to removeAttachedFile.
    if (!contains(listAttachedFiles(folder), name))
        throw CommandFailure("no attached file " + name);
    if (!removeAttachedFile(folder, name))
        throw CommandFailure(name + " could not be deleted");
}

void runUnlink(CommandCall &call)
{
    // The number is checked before the library is opened, so a malformed N never touches it.
    const int n = linkNumber(call.arguments[2]);
    CommandSession session;
    session.open(call.arguments[0], CommandSession::Access::Write, call.passwords);
    const auto folder = noteFolder(session, call.arguments[1]);
    const std::vector<ListedLink> listed = listLinks(folder);
    // N counts the listing from 1, so N = 2 takes listed[1]. That link's entry and text are what
    // removeLinkAt is given.
    if (n > int(listed.size()))
        throw CommandFailure("the note has no link " + call.arguments[2]);
    // The removal itself is silent: the count tells whether it happened.
    const size_t entries = readLinks(folder).size();
    removeLinkAt(folder, listed[size_t(n - 1)].entry, listed[size_t(n - 1)].link.text);
    // Success means exactly one entry fewer: 5 entries before must be 4 after.
    if (readLinks(folder).size() + 1 != entries)
        throw CommandFailure("the link could not be removed");
}

} // namespace kestrane
