/*
 * Runs the deleted and restore commands. Each one opens the library through a CommandSession and
 * hands the work to the kept-notes store. Purge and restore open it for writing; listing opens it
 * for reading. A listing is written either as tab-separated lines, with titles passed through
 * terminalLine, or as JsonKeptNote entries for the JSON writer, and both show times through
 * localMinute. A store failure ends the command through failWith, while a notice goes to standard
 * error and the command goes on.
 */
#include "shell/KeptNotesCommands.h"

#include "exchange/RestoreNote.h"
#include "formats/StoredText.h"
#include "shell/JsonOutput.h"
#include "shell/TerminalText.h"
#include "store/KeptNotes.h"

#include <algorithm>
#include <charconv>
#include <ctime>

namespace kestrane {
namespace {

uint32_t keptId(const std::string &argument)
{
    // from_chars must use the whole argument, so "12x", "12 " and "" are usage errors. A value too
    // large for 32 bits and 0 are refused too. For example, "7" gives 7.
    uint32_t id = 0;
    const auto [end, error]
        = std::from_chars(argument.data(), argument.data() + argument.size(), id);
    if (error != std::errc() || end != argument.data() + argument.size() || id == 0)
        throw UsageError("ID must be the id of a kept note, as deleted lists it: " + argument);
    return id;
}

void purge(CommandCall &call, const std::string &which)
{
    CommandSession session;
    session.open(call.arguments[0], CommandSession::Access::Write, call.passwords);
    // "all" becomes nullopt, which removeKeptNotes receives in place of one id. The library is
    // opened before the id is parsed, so a failure to open is reported ahead of a bad id.
    const std::optional<uint32_t> id
        = which == "all" ? std::nullopt : std::optional<uint32_t>(keptId(which));
    if (const auto failure = removeKeptNotes(session.library().paths(), id))
        failWith(*failure);
}

} // namespace

std::string localMinute(int64_t utcSeconds)
{
    const std::time_t time = static_cast<std::time_t>(utcSeconds);
    std::tm local {};
    localtime_r(&time, &local);
    char text[32];
    // "YYYY-MM-DD HH:MM" is 16 characters plus the terminator, well inside the 32-byte buffer.
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

void runDeleted(CommandCall &call)
{
    // --purge takes precedence, so a purge prints nothing, even when --json is given.
    if (const auto which = call.options.find("--purge"); which != call.options.end()) {
        purge(call, which->second);
        return;
    }
    CommandSession session;
    session.open(call.arguments[0], CommandSession::Access::Read, call.passwords);
    const KeptNotesListing listing = listKeptNotes(session.library().paths());
    // The notice is only a warning, and the listing still follows it.
    if (listing.notice)
        call.err << "kestrane-cli: " << storedToUtf8(listing.notice->text) << "\n";
    if (call.options.contains("--json")) {
        std::vector<JsonKeptNote> notes;
        for (const KeptNoteEntry &note : listing.notes)
            notes.push_back({ note.id, localMinute(note.deletedAt), note.title });
        // Returning here keeps the plain lines from also being written after the JSON.
        return writeJsonKeptNotes(call.out, notes);
    }
    for (const KeptNoteEntry &note : listing.notes)
        call.out << note.id << "\t" << localMinute(note.deletedAt) << "\t"
                 << terminalLine(note.title) << "\n";
}

void runRestore(CommandCall &call)
{
    const uint32_t id = keptId(call.arguments[1]);
    CommandSession session;
    session.open(call.arguments[0], CommandSession::Access::Write, call.passwords);
    const AppendedNote restored = restoreKeptNote(session.library(), id);
    // The command aborts only when no record was made. A failure that comes with a record number
    // means the note was restored, so the number is still printed to standard output. The failure
    // then follows as a one-line warning, with its line breaks replaced by spaces.
    if (restored.failure && restored.record == 0)
        failWith(*restored.failure);
    call.out << restored.record << "\n";
    if (restored.failure) {
        std::string text = storedToUtf8(restored.failure->text);
        std::replace(text.begin(), text.end(), '\n', ' ');
        call.err << "kestrane-cli: " << text << "\n";
    }
}

} // namespace kestrane
