#include "attachments/Links.h"

#include "attachments/AttachmentFolder.h"
#include "formats/LibraryFile.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace kestrane {
namespace {

std::optional<std::string> linksFileOf(const AppState &state)
{
    const auto folder = currentAttachmentFolder(state);
    if (!folder)
        return std::nullopt;
    return *folder + LINKS_FILE_NAME;
}

} // namespace

std::vector<LinkEntry> readLinks(const AppState &state)
{
    const auto path = linksFileOf(state);
    if (!path)
        return {};
    try {
        return readLinkEntries(*path);
    } catch (const StoreError &) {
        // An entry that cannot be read is not shown and opens nothing.
        return {};
    }
}

std::vector<ListedLink> listLinks(const AppState &state)
{
    std::vector<ListedLink> listed;
    const std::vector<LinkEntry> entries = readLinks(state);
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].type == WebLink || entries[i].type == EmailAddress)
            listed.push_back({ int(i) + 1, entries[i] });
    return listed;
}

bool appendLink(Context &ctx, LinkType type, const std::string &text)
{
    try {
        const auto path = linksFileOf(ctx.state);
        if (!path)
            throw StoreError("the note has no attachment folder");
        appendLinkEntry(*path, type, text);
        return true;
    } catch (const LinksFull &full) {
        ctx.prompter.ask(full.what(), "Attachment Aborted", Buttons::Ok);
        return false;
    } catch (const StoreError &) {
        ctx.prompter.ask("The attempt to add a link failed. Try creating a new note and then "
                         "attach the link.",
                         "Attachment Aborted", Buttons::Ok);
        return false;
    }
}

void removeLinkAt(const AppState &state, int k, const std::string &text)
{
    const auto path = linksFileOf(state);
    std::error_code ec;
    if (!path || !std::filesystem::is_regular_file(*path, ec))
        return;
    try {
        removeLinkEntryAt(*path, k, text);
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
    std::erase(out, ' ');
    return out;
}

bool attachLink(Context &ctx, LinkType type, const std::string &text)
{
    const std::string link = withoutBlanks(text);
    if (link.empty())
        return false;
    if (!ensureAttachmentFolder(ctx))
        return false;
    return appendLink(ctx, type, link);
}

} // namespace kestrane
