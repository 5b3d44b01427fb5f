#pragma once
// The current note's web links and e-mail addresses, kept in "Links.log" in its
// attachment folder.
#include "formats/LinksFile.h"
#include "state/Context.h"

#include <string>
#include <vector>

namespace kestrane {

// The entries of the current note's links file, in order; none when the note has no
// folder, no links file, or one that cannot be read.
std::vector<LinkEntry> readLinks(const AppState &state);

// An entry the link tree lists (a web link or an e-mail address) with its entry number.
struct ListedLink
{
    int entry = 0; // from 1
    LinkEntry link;
};

// The current note's entries that are web links or e-mail addresses, in order.
std::vector<ListedLink> listLinks(const AppState &state);

// Adds an entry at the end of the current note's links file, creating the file. On
// failure tells the user and returns false.
bool appendLink(Context &ctx, LinkType type, const std::string &text);

// Removes the entry with this text, listed as entry k (from 1), or nearest k when another
// program changed the list since; the entries behind it move up. Nothing happens without a
// links file or such an entry, and a failure is passed over silently.
void removeLinkAt(const AppState &state, int k, const std::string &text);

// What the desktop is asked to open for an entry: an e-mail address as "mailto:" and the
// address; a web link as it is, with "http://" before one that names no scheme.
std::string linkTarget(int type, const std::string &text);

// A link typed or pasted for attaching: every blank removed.
std::string withoutBlanks(const std::string &text);

// Adds a typed link to the current note (every blank removed), giving the note its folder
// first. Returns false when there is nothing to add, no folder could be had, or the append
// failed (which the user is told).
bool attachLink(Context &ctx, LinkType type, const std::string &text);

} // namespace kestrane
