// A rename, delete or assignment cut off between the category list and the notes (a kill,
// a full disk) is finished by the next program that writes the library or opens it in the
// window: the list and the notes agree again, and nothing is left beside the library.
#include "Files.h"
#include "Libraries.h"
#include "MemoryManagerView.h"
#include "categories/CategoryEdits.h"
#include "categories/CategoryList.h"
#include "formats/CategoryFile.h"
#include "formats/CategoryIntent.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace kestrane::test {
namespace {

using Kind = CategoryIntent::Kind;

enum class NextWrite { SaveFromAnOpenWindow, SaveAsFromAnOpenWindow, OpenInTheWindow };

// Apple, Bean and Corn in records 2..4 with the categories given, and the list given
// after "All Records".
class ThreeNotes
{
public:
    ThreeNotes(const Names &list, const Names &notes)
        : path(writeLibrary(
            dir.path(), "Cut",
            { { "Apple", "a", notes[0] }, { "Bean", "b", notes[1] }, { "Corn", "c", notes[2] } }))
    {
        for (const std::string &name : list)
            addCategory(categoryFile(), name);
    }

    std::string categoryFile() const { return LibraryPaths::ofFile(path).categoryFile; }
    // The list after "All Records" and the categories of records 2..4, of this library or
    // its copy.
    static Names categoriesOf(const Library &library)
    {
        Names names = readCategoryNames(library.paths().categoryFile);
        names.erase(names.begin());
        return names;
    }
    static Names noteCategoriesOf(const Library &library)
    {
        const std::string &file = library.paths().file;
        Names found;
        for (int n = 2; n <= storedHeaderCount(file); ++n)
            found.push_back(storedCategory(file, n));
        return found;
    }
    Names hiddenFiles() const
    {
        Names found;
        for (const auto &entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().filename().string().starts_with("."))
                found.push_back(entry.path().filename().string());
        return found;
    }
    // The next write: a window that had the library open saves a note or saves the library
    // as a copy (then looks whether its table still describes it), or the window opens it
    // now.
    void writeNext(NextWrite next, Library &window)
    {
        if (next == NextWrite::SaveFromAnOpenWindow) {
            ASSERT_FALSE(window.saveNote({ 3, "Bean", "b, saved", false }).failure);
        } else if (next == NextWrite::SaveAsFromAnOpenWindow) {
            window.copyTo(LibraryPaths::named(dir.path(), "Copy"));
            window.reloadIfChanged({});
        } else {
            window = openModel(path);
        }
    }

    TempDir dir;
    std::string path;
};

Names tableCategories(const Library &library)
{
    Names found;
    for (const RecordRow &row : library.table()) // Apple, Bean, Corn
        found.push_back(row.category.str());
    return found;
}

struct StoppedCase
{
    const char *name;
    bool rename; // else delete
    NextWrite next;
    Names categories; // the list afterwards
    Names notes; // the categories of records 2..4 afterwards
};

class CategoryChangeStopped : public testing::TestWithParam<StoppedCase>
{
};

// The disk fills up after the list is written: the notes cannot follow yet.
TEST_P(CategoryChangeStopped, IsFinishedByTheNextWrite)
{
    const StoppedCase &c = GetParam();
    ThreeNotes l({ "B", "C" }, { "B", "C", "B" });
    Library window = openModel(l.path);
    Library cut = openModel(l.path);
    {
        // Room for the category list's small writes, none for a note's record.
        FileSizeLimit full(8192);
        const CategoryChange change
            = c.rename ? renameCategory(cut, {}, 2, "B", "X") : deleteCategory(cut, {}, 2, "B");
        ASSERT_FALSE(change.done());
    }
    l.writeNext(c.next, window);
    EXPECT_EQ(ThreeNotes::categoriesOf(window), c.categories);
    EXPECT_EQ(ThreeNotes::noteCategoriesOf(window), c.notes);
    EXPECT_EQ(tableCategories(window), c.notes);
    EXPECT_EQ(l.hiddenFiles(), Names {});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CategoryChangeStopped,
    testing::Values(
        StoppedCase { "RenameThenSave",
                      true,
                      NextWrite::SaveFromAnOpenWindow,
                      { "C", "X" },
                      { "X", "C", "X" } },
        StoppedCase {
            "RenameThenOpen", true, NextWrite::OpenInTheWindow, { "C", "X" }, { "X", "C", "X" } },
        StoppedCase {
            "DeleteThenSave", false, NextWrite::SaveFromAnOpenWindow, { "C" }, { "", "C", "" } },
        StoppedCase {
            "DeleteThenOpen", false, NextWrite::OpenInTheWindow, { "C" }, { "", "C", "" } }),
    [](const auto &info) { return std::string(info.param.name); });

// What a kill left: the list, the notes' categories and the intent as far as it reached
// the disk.
struct KilledCase
{
    const char *name;
    Names list;
    Names notes;
    CategoryIntent intent;
    bool torn;
    NextWrite next;
    Names listAfter;
    Names notesAfter;
};

class CategoryChangeKilled : public testing::TestWithParam<KilledCase>
{
};

TEST_P(CategoryChangeKilled, LeavesListAndNotesAgreeingAfterTheNextWrite)
{
    const KilledCase &c = GetParam();
    ThreeNotes l(c.list, c.notes);
    Library window = openModel(l.path);
    struct stat st
    {
    };
    ASSERT_EQ(::stat(l.path.c_str(), &st), 0);
    writeCategoryIntent(l.path, c.intent, st.st_ino);
    const std::string intentPath = l.dir / ".Cut.dvk-categories";
    if (c.torn)
        std::filesystem::resize_file(intentPath, std::filesystem::file_size(intentPath) / 2);

    l.writeNext(c.next, window);
    EXPECT_EQ(ThreeNotes::categoriesOf(window), c.listAfter);
    EXPECT_EQ(ThreeNotes::noteCategoriesOf(window), c.notesAfter);
    EXPECT_EQ(tableCategories(window), c.notesAfter);
    EXPECT_EQ(l.hiddenFiles(), Names {});
}

// A rename or delete of B at position 2 of the list, which held `listed` of that name.
CategoryIntent intentFor(Kind kind, int listed = 1)
{
    CategoryIntent intent;
    intent.kind = kind;
    intent.oldName = "B";
    intent.position = 2;
    intent.listed = listed;
    intent.newName = kind == Kind::Rename ? "X" : "";
    return intent;
}

CategoryIntent assigning(const std::vector<std::pair<int, std::string>> &assignments)
{
    CategoryIntent intent;
    intent.kind = Kind::Assign;
    intent.assignments = assignments;
    return intent;
}

const CategoryIntent kRenameB = intentFor(Kind::Rename);

INSTANTIATE_TEST_SUITE_P(
    Cases, CategoryChangeKilled,
    testing::Values(KilledCase { "RenameBeforeTheList",
                                 { "B", "C" },
                                 { "B", "C", "B" },
                                 kRenameB,
                                 false,
                                 NextWrite::OpenInTheWindow,
                                 { "C", "X" },
                                 { "X", "C", "X" } },
                    KilledCase { "RenameAfterTheList",
                                 { "C", "X" },
                                 { "B", "C", "B" },
                                 kRenameB,
                                 false,
                                 NextWrite::SaveFromAnOpenWindow,
                                 { "C", "X" },
                                 { "X", "C", "X" } },
                    KilledCase { "RenameAfterBoth",
                                 { "C", "X" },
                                 { "X", "C", "X" },
                                 kRenameB,
                                 false,
                                 NextWrite::OpenInTheWindow,
                                 { "C", "X" },
                                 { "X", "C", "X" } },
                    // The first of two categories named B was renamed; the second stays.
                    KilledCase { "RenameOfOneOfTwoAfterTheList",
                                 { "C", "B", "X" },
                                 { "B", "C", "B" },
                                 intentFor(Kind::Rename, 2),
                                 false,
                                 NextWrite::SaveFromAnOpenWindow,
                                 { "C", "B", "X" },
                                 { "X", "C", "X" } },
                    KilledCase { "RenameAfterTheListThenSaveAs",
                                 { "C", "X" },
                                 { "B", "C", "B" },
                                 kRenameB,
                                 false,
                                 NextWrite::SaveAsFromAnOpenWindow,
                                 { "C", "X" },
                                 { "X", "C", "X" } },
                    KilledCase { "DeleteAfterTheList",
                                 { "C" },
                                 { "B", "C", "B" },
                                 intentFor(Kind::Delete),
                                 false,
                                 NextWrite::SaveFromAnOpenWindow,
                                 { "C" },
                                 { "", "C", "" } },
                    KilledCase { "AssignBeforeTheNotes",
                                 { "B", "C" },
                                 { "B", "C", "B" },
                                 assigning({ { 2, "C" }, { 4, "C" } }),
                                 false,
                                 NextWrite::OpenInTheWindow,
                                 { "B", "C" },
                                 { "C", "C", "C" } },
                    // Cut off while the intent was written: neither file had changed.
                    KilledCase { "TornIntent",
                                 { "B", "C" },
                                 { "B", "C", "B" },
                                 kRenameB,
                                 true,
                                 NextWrite::SaveFromAnOpenWindow,
                                 { "B", "C" },
                                 { "B", "C", "B" } }),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace kestrane::test
