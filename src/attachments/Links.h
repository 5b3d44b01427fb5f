#pragma once
// A note's web links and e-mail addresses, kept in "Links.log" in its attachment folder.
#include "formats/LinksFile.h"
#include "state/Notice.h"

#include <optional>
#include <string>
#include <vector>

namespace kestrane {

// The entries of the links file in a note's attachment folder, in order; none when the
// note has no folder, no links file, or one that cannot be read.
std::vector<LinkEntry> readLinks(const std::optional<std::string> &folder);

// An entry the link tree lists (a web link or an e-mail address) with its entry number.
struct ListedLink
{
    int entry = 0; // from 1
    LinkEntry link;
};

// The note's entries that are web links or e-mail addresses, in order.
std::vector<ListedLink> listLinks(const std::optional<std::string> &folder);

// Adds an entry at the end of the links file in the folder, creating the file. Returns the
// failure to tell, or nothing.
std::optional<Notice> appendLink(const std::string &folder, LinkType type, const std::string &text);

// Removes the entry with this text, listed as entry k (from 1), or nearest k when another
// program changed the list since; the entries behind it move up. Nothing happens without a
// links file or such an entry, and a failure is passed over silently.
void removeLinkAt(const std::optional<std::string> &folder, int k, const std::string &text);

// What the desktop is asked to open for an entry: an e-mail address as "mailto:" and the
// address; a web link as it is, with "http://" before one that names no scheme.
std::string linkTarget(int type, const std::string &text);

// A link typed or pasted for attaching: every blank removed.
std::string withoutBlanks(const std::string &text);

} // namespace kestrane
