/*
 * Reads, adds and removes the entries of a note's links file through HeldFolder, so a folder that
 * is missing, or that is a link, is turned away before the file is touched. A failed read becomes
 * an empty list, a failed addition becomes a notice, and a failed removal is dropped. linkTarget
 * and withoutBlanks shape link text for opening and for attaching.
 */
#include "attachments/Links.h"

#include "attachments/AttachmentFolder.h"
#include "formats/HeldFolder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace kestrane {

std::vector<LinkEntry> readLinks(const std::optional<std::string> &folder)
{
    if (!folder)
        return {};
    const HeldFolder held(*folder);
    if (!held.isOpen())
        return {};
    try {
        // Any StoreError discards the whole list, not only the part that could not be read.
        return readLinkEntries(held.pathOf(LINKS_FILE_NAME));
    } catch (const StoreError &) {
        // An entry that cannot be read is not shown and opens nothing.
        return {};
    }
}

std::vector<ListedLink> listLinks(const std::optional<std::string> &folder)
{
    std::vector<ListedLink> listed;
    const std::vector<LinkEntry> entries = readLinks(folder);
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].type == WebLink || entries[i].type == EmailAddress)
            listed.push_back({ int(i) + 1, entries[i] });
    return listed;
}

std::optional<Notice> appendLink(const std::string &folder, LinkType type, const std::string &text)
{
    const HeldFolder held(folder);
    if (held.state() == HeldFolder::State::Link)
        return Notice { FOLDER_IS_LINK, "Attachment Aborted" };
    try {
        if (!held.isOpen())
            throw StoreError("no attachment folder");
        appendLinkEntry(held.pathOf(LINKS_FILE_NAME), type, text);
        return std::nullopt;
    } catch (const LinksFull &full) {
        return Notice { full.what(), "Attachment Aborted" };
    } catch (const StoreError &) {
        return Notice { "The attempt to add a link failed. Try creating a new note and then "
                        "attach the link.",
                        "Attachment Aborted" };
    }
}

void removeLinkAt(const std::optional<std::string> &folder, int k, const std::string &text)
{
    if (!folder)
        return;
    const HeldFolder held(*folder);
    std::error_code ec;
    const std::string path = held.pathOf(LINKS_FILE_NAME);
    if (!held.isOpen()
        || !std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec)))
        return;
    try {
        removeLinkEntryAt(path, k, text);
    } catch (const StoreError &) {
        // A removal that fails is passed over.
    }
}

std::string linkTarget(int type, const std::string &text)
{
    if (type == EmailAddress)
        return "mailto:" + text;
    const bool named = text.find("://") != std::string::npos || text.starts_with("mailto:");
    return named || text.empty() ? text : "http://" + text;
}

std::string withoutBlanks(const std::string &text)
{
    std::string out = text;
    // Only the space character is removed; other white space stays.
    std::erase(out, ' ');
    return out;
}

} // namespace kestrane
