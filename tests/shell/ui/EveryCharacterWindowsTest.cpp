// Text beyond Windows-1252 through the windows: typed, listed, sorted, searched, put in a
// category and offered back after a crash, every character as the user gave it.
#include "ShellWindowFixture.h"
#include "TryExpect.h"
#include "shell/DraftKeeper.h"
#include "shell/Toolbar.h"

#include <QLabel>
#include <QTreeWidget>
#include <filesystem>

namespace kestrane::test {
namespace {

// Both titles hold characters outside Windows-1252, and the Greek one ends in a symbol.
const QString kGreek = QString::fromUtf8("Ελλάδα ✓");
const QString kJapanese = QString::fromUtf8("日本語");

class EveryCharacter : public ShellWindows
{
protected:
    void addNote(const QString &title, const QString &body)
    {
        // Each note is added and saved through the toolbar buttons, the path a user takes.
        clickButton(AddButton);
        editor().titleBox()->setText(title);
        editor().bodyBox()->setPlainText(body);
        clickButton(SaveButton);
    }

    QStringList shownTitles(QAbstractItemView *view)
    {
        QStringList titles;
        for (int row = 0; row < view->model()->rowCount(); ++row)
            titles << view->model()->index(row, 0).data().toString();
        return titles;
    }
};

TEST_F(EveryCharacter, NotesAreListedSortedAndFoundAsTyped)
{
    addNote(kJapanese, QString::fromUtf8("Русский текст"));
    addNote(kGreek, QString::fromUtf8("😀 ÿ"));
    // Windows-1252 titles first, then the others by their first character's code point.
    EXPECT_EQ(noteTitles(), (QStringList { "Enter Subject Title", kGreek, kJapanese }));
    // A stored title keeps characters beyond Windows-1252 as numeric character references.
    EXPECT_EQ(storedNote(4).first, "&#917;&#955;&#955;&#940;&#948;&#945; &#10003;");

    // The search is typed in capitals, accent included, and still finds the lower-case Greek
    // title. The single result is opened in the editor.
    frame().searchBox()->setText(QString::fromUtf8("ΕΛΛΆΔΑ"));
    QTest::keyClick(frame().searchBox(), Qt::Key_Return);
    EXPECT_TRUE(navigator().resultListVisible());
    EXPECT_EQ(shownTitles(navigator().resultListView()), QStringList { kGreek });
    EXPECT_EQ(editor().bodyBox()->toPlainText(), QString::fromUtf8("😀 ÿ"));

    // Body text is searched as well. Cyrillic in capitals finds the Japanese-titled note, and the
    // status panel reports one match.
    frame().searchBox()->setText(QString::fromUtf8("ТЕКСТ"));
    QTest::keyClick(frame().searchBox(), Qt::Key_Return);
    EXPECT_EQ(shownTitles(navigator().resultListView()), QStringList { kJapanese });
    EXPECT_EQ(frame().statusPanel(0)->text(), "The search found 1 matching records.");
}

class EveryCharacterDraft : public ShellWindows
{
protected:
    // The drafts go to a folder under the test directory, which hasDraft scans for .draft files.
    EveryCharacterDraft() { draftFolder = dir / "state/Kestrane/"; }

    bool hasDraft() const
    {
        std::error_code ec;
        for (const auto &entry : std::filesystem::directory_iterator(draftFolder, ec))
            if (entry.path().extension() == ".draft")
                return true;
        return false;
    }
};

TEST_F(EveryCharacterDraft, ACrashedEditComesBackWithEveryCharacter)
{
    editor().bodyBox()->setFocus();
    // Setting the text without typing any keys is enough for a draft to be written.
    editor().bodyBox()->setPlainText(kJapanese + " ✓");
    QTRY_VERIFY_WITH_TIMEOUT(hasDraft(), 4 * DRAFT_DELAY_MS);

    app.reset(); // killed: the window never closed
    prompter.answers = { Answer::Yes };
    app = std::make_unique<KestraneApp>(prompter, files, desktop, desktop, desktop, clipboard,
                                        settings, printer, colours);
    app->start("", draftFolder);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&app->frame));
    EXPECT_EQ(editor().bodyBox()->toPlainText(), kJapanese + " ✓");
    clickButton(SaveButton);
    // After the restored draft is saved, the stored body holds every character, again as numeric
    // character references.
    EXPECT_EQ(storedNote(2).second, "&#26085;&#26412;&#35486; &#10003;");
}

} // namespace
} // namespace kestrane::test
