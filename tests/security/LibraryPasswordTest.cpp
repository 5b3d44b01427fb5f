/*
 * Tests storing and checking a library's password. storeLibraryPassword writes the password's hash
 * into record 1's title field along with a reminder, readPasswordSettings reads back whether the
 * file is protected and what its reminder is, and checkPassword trims a typed password and
 * compares it, returning whether it was right and the reminder. Each test starts from a fresh
 * one-note file in its own temporary directory. A test helper can also write an older clear
 * password, which shows how ClearPassword::Keep and ClearPassword::Replace differ.
 */
#include "security/LibraryPassword.h"

#include "Fakes.h"
#include "Libraries.h"
#include "formats/LibraryFile.h"
#include "security/PasswordHash.h"

#include <gtest/gtest.h>

namespace kestrane {
namespace {
using test::readFileBytes;

class LibraryPasswordTest : public ::testing::Test
{
protected:
    void SetUp() override { test::writeLibraryFile(path, { { "Hidden", "Secret body" } }); }

    // Record 1 holds the password rather than a note, so its title is read back as shifted text,
    // the same way it was stored.
    std::string passwordField() const
    {
        LibraryFile file(path, LibraryFile::Mode::ReadOnly);
        return loadText(file.readRecord(1).title, FieldKind::Shifted);
    }
    // Keep is passed so that checking a clear password never rewrites the file under the test.
    bool opensWith(const std::string &typed) const
    {
        return checkPassword(path, typed, ClearPassword::Keep).right;
    }

    test::TempDir dir;
    // The path is built from dir, so dir must stay declared above it and be constructed first.
    std::string path = dir / "Lib.dvk";
};

TEST_F(LibraryPasswordTest, AStoredPasswordIsAHashAndOpensTrimmedWithCaseCounting)
{
    // Both arguments carry blanks at their ends; the reminder is read back below as "the cave", so
    // it is stored trimmed.
    storeLibraryPassword(path, "  Open Sesame ", "  the cave  ");
    const std::string bytes = readFileBytes(path);
    EXPECT_EQ(bytes.find("Open Sesame"), std::string::npos);
    // Neither the plain bytes nor their encoded form appear anywhere in the file, so only the hash
    // was written.
    EXPECT_EQ(bytes.find(encodeText("Open Sesame")), std::string::npos);
    EXPECT_TRUE(isPasswordHash(passwordField()));
    const PasswordSettings settings = readPasswordSettings(path);
    EXPECT_TRUE(settings.isProtected);
    EXPECT_EQ(settings.reminder, "the cave");

    struct Case
    {
        const char *typed;
        bool right;
    };
    // Blanks around the whole password are trimmed, but case counts, an inner double blank counts,
    // and an empty entry never opens.
    for (const Case &c : { Case { "Open Sesame", true }, Case { "   Open Sesame  ", true },
                           Case { "open sesame", false }, Case { "OPEN SESAME", false },
                           Case { "Open  Sesame", false }, Case { "", false } })
        EXPECT_EQ(opensWith(c.typed), c.right) << '"' << c.typed << '"';
    // A wrong answer still hands back the reminder for the prompt to show.
    EXPECT_EQ(checkPassword(path, "wrong", ClearPassword::Keep).reminder, "the cave");
}

TEST_F(LibraryPasswordTest, ALongPasswordIsStoredAsItsFirstSixtyCharacters)
{
    // 61 characters are stored as their first 60, so exactly sixty 'k's open the file and the full
    // 61 do not.
    const std::string sixty(60, 'k');
    storeLibraryPassword(path, sixty + "X", "");
    EXPECT_TRUE(opensWith(sixty));
    EXPECT_FALSE(opensWith(sixty + "X"));
}

TEST_F(LibraryPasswordTest, StoringTouchesOnlyThePasswordAndTheReminder)
{
    const std::string before = readFileBytes(path);
    storeLibraryPassword(path, "pw", "hint");
    const std::string after = readFileBytes(path);
    ASSERT_EQ(after.size(), before.size());
    // The file keeps its size, and the bytes before OFFSET_TITLE and from OFFSET_CATEGORY on stay
    // the same, so the password and the reminder both lie in the span between them.
    EXPECT_EQ(after.substr(0, OFFSET_TITLE), before.substr(0, OFFSET_TITLE));
    EXPECT_EQ(after.substr(OFFSET_CATEGORY), before.substr(OFFSET_CATEGORY));
}

TEST_F(LibraryPasswordTest, AnEmptyPasswordRemovesTheProtectionAndKeepsTheReminder)
{
    storeLibraryPassword(path, "pw", "old hint");
    // A password made only of blanks counts as empty: the protection goes and the field is
    // cleared, but the new reminder is still stored.
    storeLibraryPassword(path, "   ", "new hint");
    const PasswordSettings settings = readPasswordSettings(path);
    EXPECT_FALSE(settings.isProtected);
    EXPECT_EQ(settings.reminder, "new hint");
    EXPECT_EQ(passwordField(), "");
}

TEST_F(LibraryPasswordTest, AnOlderClearPasswordOpensAndIsReplacedByItsHashOnlyWhenAsked)
{
    test::writeClearPassword(path, "Old Pass", "hint");
    const std::string clear = readFileBytes(path);

    // A wrong-case answer with Replace fails, and a right answer with Keep succeeds; neither one
    // changes a byte of the file.
    EXPECT_FALSE(checkPassword(path, "old pass", ClearPassword::Replace).right);
    EXPECT_TRUE(checkPassword(path, " Old Pass ", ClearPassword::Keep).right);
    EXPECT_TRUE(readFileBytes(path) == clear) << "a wrong answer or a reader writes nothing";

    // Only a right answer given with Replace rewrites the field as a hash. Afterwards the clear
    // text is gone, case still counts and the reminder stays.
    EXPECT_TRUE(checkPassword(path, "Old Pass", ClearPassword::Replace).right);
    EXPECT_TRUE(isPasswordHash(passwordField()));
    EXPECT_EQ(readFileBytes(path).find(encodeText("Old Pass")), std::string::npos);
    EXPECT_TRUE(opensWith("Old Pass"));
    EXPECT_FALSE(opensWith("old pass"));
    EXPECT_EQ(readPasswordSettings(path).reminder, "hint");
}

} // namespace
} // namespace kestrane
