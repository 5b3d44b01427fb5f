#include "shell/LibraryCommands.h"

#include "categories/CategoryEdits.h"
#include "categories/CategoryList.h"
#include "categories/CategoryManager.h"
#include "formats/CategoryFile.h"
#include "formats/Cp1252.h"
#include "formats/LibraryFile.h"
#include "formats/Text.h"
#include "store/Notes.h"

#include <algorithm>

namespace kestrane {
namespace {

// The category manager's window, which a command does not show.
class UnshownManager : public CategoryManagerView
{
public:
    void setCategoryNodes(const std::vector<TreeNode> &) override { }
    void setAssignEnabled(bool) override { }
    void setRecordItems(const std::vector<ManagerListItem> &) override { }
    void setPendingTitles(const std::vector<std::string> &) override { }
    std::string nameBoxText() const override { return nameBox; }
    void setNameBox(const std::string &text, bool) override { nameBox = text; }
    void focusNameBox() override { }
    void setNewCategoryPressed(bool) override { }
    bool newCategoryPressed() const override { return false; }
    void setAssignCaption(const std::string &) override { }
    void setSelectedCategoryLabel(const std::string &, bool) override { }
    void setBusy(bool) override { }
    void openRenameDialog(const std::string &) override { }

    std::string nameBox;
};

// A category name as given (UTF-8), as the manager's name box keeps it; an empty one is
// refused.
std::string categoryName(const std::string &given)
{
    const std::string name = trimWhite(utf8ToCp1252(given));
    if (name.empty())
        throw UsageError("the category name is empty");
    return name;
}

// The position (from 1) of the category in the library's list, 0 when there is none.
int16_t categoryPosition(CommandSession &session, const std::string &name)
{
    const std::vector<std::string> names = readCategoryNames(session.state().categoryFilePath);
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

void addNamedCategory(CommandSession &session, const std::vector<std::string> &args)
{
    const std::string name = categoryName(args[2]);
    refuseTaken(session, name, args[2]);
    if (!addCategory(session.ctx(), name))
        throw CommandFailure("the category could not be added");
}

void renameNamedCategory(CommandSession &session, const std::vector<std::string> &args)
{
    const std::string oldName = categoryName(args[2]);
    const std::string newName = categoryName(args[3]);
    refuseDefault(oldName, "renamed");
    const int16_t position = existingCategory(session, oldName, args[2]);
    refuseTaken(session, newName, args[3]);
    UnshownManager manager;
    if (!renameCategory(session.ctx(), manager, position, oldName, newName))
        throw CommandFailure("no category named " + args[2]);
}

void deleteNamedCategory(CommandSession &session, const std::vector<std::string> &args)
{
    const std::string name = categoryName(args[2]);
    refuseDefault(name, "deleted");
    const int16_t position = existingCategory(session, name, args[2]);
    UnshownManager manager;
    if (!deleteCategory(session.ctx(), manager, position, name))
        throw CommandFailure("the notes of the category could not be changed");
}

} // namespace

void runCategory(CommandCall &call)
{
    const std::string &action = call.arguments[0];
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
    const int row = session.rowOfRecord(call.arguments[1]);
    const std::string name = categoryName(call.arguments[2]);
    const int16_t position = existingCategory(session, name, call.arguments[2]);
    UnshownManager view;
    CategoryManager manager(session.ctx(), view);
    manager.open();
    manager.selectCategory(position, name);
    manager.chooseRecord(std::to_string(row));
    manager.assign();
    manager.save();
    const int after = session.rowOfRecord(call.arguments[1]);
    if (trimBlanks(session.state().recordTable[size_t(after - 1)].category) != name)
        throw CommandFailure("the note could not be assigned");
}

void runEdit(CommandCall &call)
{
    const auto title = call.options.find("--title");
    const auto body = call.options.find("--body");
    if (title == call.options.end() && body == call.options.end())
        throw UsageError("nothing to change: give --title, --body or both");
    checkStorable(call);
    CommandSession session;
    session.open(call.arguments[0], CommandSession::Access::Write, call.passwords);
    session.chooseRecord(call.arguments[1]);
    const std::string newTitle
        = title == call.options.end() ? session.editor().title() : storedText(title->second);
    const std::string newBody
        = body == call.options.end() ? session.editor().body() : storedText(body->second);
    checkNoteLengths(newTitle, newBody);
    session.editor().setTitle(newTitle);
    session.editor().setBody(newBody);
    if (!saveCurrentNote(session.ctx()))
        throw CommandFailure("the note could not be saved");
}

} // namespace kestrane
