/*
 * Runs the category, assign and edit commands on a library opened for writing. A category name
 * given in UTF-8 is converted to stored text, trimmed and length-checked, then looked up by its
 * position in the library's category file. Several refusals are raised as CommandFailure before
 * anything is written: "All Records", a missing name and a name already taken. The changes then go
 * through the same category and note-saving calls as the program, and any failure they report is
 * passed to failWith.
 */
#include "shell/LibraryCommands.h"

#include "categories/CategoryEdits.h"
#include "categories/CategoryList.h"
#include "formats/CategoryFile.h"
#include "formats/LibraryFile.h"
#include "formats/StoredText.h"
#include "formats/Text.h"
#include "shell/TerminalText.h"
#include "state/AppState.h"

#include <algorithm>

namespace kestrane {
namespace {

// A category name as given (UTF-8), as the manager's name box keeps it; an empty one is
// refused.
std::string categoryName(const std::string &given)
{
    // Trimming comes after the conversion, so "  Work " and "Work" are the same name. A name that
    // is blank after trimming is refused before its width is checked.
    const std::string name = trimWhite(utf8ToStored(given));
    if (name.empty())
        throw UsageError("the category name is empty");
    checkLength(name, CATEGORY_NAME_WIDTH, "category name");
    return name;
}

// The position (from 1) of the category in the library's list, 0 when there is none.
int16_t categoryPosition(CommandSession &session, const std::string &name)
{
    const std::vector<std::string> names
        = readCategoryNames(session.library().paths().categoryFile);
    // The match must be exact. Positions count from 1, so with the names {"All Records", "Work"}
    // the name "Work" gives 2, and 0 is left to mean not found.
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? 0 : static_cast<int16_t>(found - names.begin() + 1);
}

int16_t existingCategory(CommandSession &session, const std::string &name, const std::string &given)
{
    const int16_t position = categoryPosition(session, name);
    if (position == 0)
        throw CommandFailure("no category named " + given);
    return position;
}

void refuseDefault(const std::string &name, const char *what)
{
    if (name == ALL_RECORDS)
        throw CommandFailure(std::string("\"All Records\" cannot be ") + what);
}

void refuseTaken(CommandSession &session, const std::string &name, const std::string &given)
{
    if (categoryPosition(session, name) != 0)
        throw CommandFailure("there is a category named " + given + " already");
}

// A change to the categories as the manager makes it: a failure is told, the list and
// then the notes.
void checkChange(const CategoryChange &change, const std::string &notFound)
{
    // The order matters. A failure writing the list comes first. An outcome other than Written
    // means the category was not there, reported with the caller's message. A failure changing the
    // notes is looked at only once the list was written.
    if (change.list.failure)
        failWith(*change.list.failure);
    if (change.list.outcome != CategoryEdit::Written)
        throw CommandFailure(notFound);
    if (change.notes.failure)
        failWith(*change.notes.failure);
}

void addNamedCategory(CommandSession &session, const std::vector<std::string> &args)
{
    const std::string name = categoryName(args[2]);
    // The taken name is refused before addCategory runs, so a duplicate never reaches the list.
    refuseTaken(session, name, args[2]);
    const CategoryListEdit added = addCategory(session.library().paths().categoryFile, name);
    if (added.failure)
        failWith(*added.failure);
    if (added.outcome != CategoryEdit::Written)
        throw CommandFailure("the category could not be added");
}

void renameNamedCategory(CommandSession &session, const std::vector<std::string> &args)
{
    const std::string oldName = categoryName(args[2]);
    const std::string newName = categoryName(args[3]);
    // The checks run in this order: the default category, then the old name exists, then the new
    // name is free. Renaming a category to its own name therefore fails as already taken.
    refuseDefault(oldName, "renamed");
    const int16_t position = existingCategory(session, oldName, args[2]);
    refuseTaken(session, newName, args[3]);
    checkChange(renameCategory(session.library(), {}, position, oldName, newName),
                "no category named " + args[2]);
}

void deleteNamedCategory(CommandSession &session, const std::vector<std::string> &args)
{
    const std::string name = categoryName(args[2]);
    refuseDefault(name, "deleted");
    const int16_t position = existingCategory(session, name, args[2]);
    checkChange(deleteCategory(session.library(), {}, position, name),
                "the notes of the category could not be changed");
}

} // namespace

void runCategory(CommandCall &call)
{
    const std::string &action = call.arguments[0];
    // Here arguments[0] is the action and arguments[1] the library. Rename needs OLD and NEW, so
    // it takes 4 arguments, while add and delete take 3.
    const size_t wanted = action == "rename" ? 4 : 3;
    if ((action != "add" && action != "rename" && action != "delete")
        || call.arguments.size() != wanted)
        throw UsageError("usage: kestrane-cli category add LIB NAME | rename LIB OLD NEW | "
                         "delete LIB NAME");
    CommandSession session;
    session.open(call.arguments[1], CommandSession::Access::Write, call.passwords);
    if (action == "add")
        addNamedCategory(session, call.arguments);
    else if (action == "rename")
        renameNamedCategory(session, call.arguments);
    else
        deleteNamedCategory(session, call.arguments);
}

void runAssign(CommandCall &call)
{
    CommandSession session;
    session.open(call.arguments[0], CommandSession::Access::Write, call.passwords);
    const int record = session.recordOf(call.arguments[1]);
    const std::string name = categoryName(call.arguments[2]);
    // The position returned is not needed. The call only makes a missing category fail before
    // anything is assigned.
    existingCategory(session, name, call.arguments[2]);
    const NotesChanged assigned
        = assignCategories(session.library(), {}, { { static_cast<int16_t>(record), name } });
    if (assigned.failure)
        failWith(*assigned.failure);
    // A notice from the assignment also ends the command as a failure here.
    if (assigned.notice)
        failWith(*assigned.notice);
    // The row is looked up again after the change. If its trimmed category is not the name, the
    // note was not assigned even though no failure was reported.
    const int after = session.rowOfRecord(call.arguments[1]);
    if (trimBlanks(session.library().table()[size_t(after - 1)].category) != name)
        throw CommandFailure("the note could not be assigned");
}

void runEdit(CommandCall &call)
{
    const auto title = call.options.find("--title");
    const auto body = call.options.find("--body");
    if (title == call.options.end() && body == call.options.end())
        throw UsageError("nothing to change: give --title, --body or both");
    CommandSession session;
    session.open(call.arguments[0], CommandSession::Access::Write, call.passwords);
    Library &library = session.library();
    const int row = session.rowOfRecord(call.arguments[1]);
    // Rows count from 1, hence the -1 when indexing the table.
    const std::string oldTitle = library.table()[size_t(row - 1)].title.str();
    std::string oldBody;
    // A store error while reading the body becomes a CommandFailure, with the store's message
    // kept.
    try {
        oldBody = library.bodyToShow(row);
    } catch (const StoreError &error) {
        throw CommandFailure("The note could not be read. " + std::string(error.what()));
    }
    // An option that was not given keeps the old value, so a title-only edit leaves the body as it
    // is.
    const std::string newTitle = title == call.options.end() ? oldTitle : storedText(title->second);
    const std::string newBody = body == call.options.end() ? oldBody : storedText(body->second);
    checkNoteLengths(newTitle, newBody);
    // Nothing is saved when neither value changed.
    if (newTitle == oldTitle && newBody == oldBody)
        return;
    // The last field tells saveNote whether the title changed.
    const SavedNote saved = library.saveNote(
        { library.table()[size_t(row - 1)].recordNumber, newTitle, newBody, newTitle != oldTitle });
    if (saved.failure)
        failWith(*saved.failure);
    // A notice is only reported, and the save stands.
    if (saved.notice)
        call.err << "kestrane-cli: " << storedToUtf8(saved.notice->text) << "\n";
}

} // namespace kestrane
