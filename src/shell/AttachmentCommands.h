#pragma once
// kestrane-cli's commands for a note's attached files and links: attach, link,
// attachments, detach and unlink.
#include "shell/CommandLine.h"

namespace kestrane {

// attach LIB RECORD FILE... [--replace]: copies the files into the note's folder, making
// it if needed. A file of a name the note has already is refused unless --replace.
void runAttach(CommandCall &call);
// link LIB RECORD URL, link LIB RECORD --email ADDRESS: adds a link, blanks removed.
void runLink(CommandCall &call);
// attachments LIB RECORD: "file", "web" or "email", a tab, the name or address; one line
// each, files first in the drawer's order.
void runAttachments(CommandCall &call);
// detach LIB RECORD FILE: deletes an attached file.
void runDetach(CommandCall &call);
// unlink LIB RECORD N: removes the N-th link that attachments lists (from 1).
void runUnlink(CommandCall &call);

} // namespace kestrane
