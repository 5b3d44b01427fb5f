/*
 * Tests the links kept in a note's attachment folder by appending, listing and removing them
 * through the library calls, then comparing the links file byte for byte with records built by
 * linkRecord. The fixture opens a library whose one note is "Alpha" and gives it a folder before
 * each test. In the expected bytes, each 300-byte record has its own type and text; the first
 * record's count holds the number of entries, and later records carry 0. appendLink returns
 * nothing on success, or a failure with the text and caption the user sees. withoutBlanks and
 * linkTarget are checked on their own.
 */
#include "attachments/Links.h"
#include "AttachmentFixture.h"

#include <filesystem>

namespace kestrane::test {
namespace {
namespace fs = std::filesystem;

// One 300-byte record of a links file as the format lays it out.
std::string linkRecord(int16_t count, int16_t type, const std::string &text)
{
    // The record starts as 300 zero bytes, so everything past the stored text stays zero, and
    // whole-file comparisons see it.
    std::string bytes(300, '\0');
    writeInt16(bytes.data(), count);
    writeInt16(bytes.data() + 2, type);
    // The text field runs from byte 4 for 250 bytes and ends at byte 254, which leaves the 46
    // trailing zero bytes checked in the first test.
    storeText({ bytes.data() + 4, 250 }, text, FieldKind::Shifted);
    return bytes;
}

class LinksTest : public AttachmentTest
{
protected:
    void SetUp() override
    {
        open({ { "Alpha", "a" } });
        folder = giveFolder("Alpha");
        links = folder + "Links.log";
    }

    void append(LinkType type, const std::string &text)
    {
        // A reported failure is fatal here, so a test never checks bytes that a failed append left
        // behind.
        ASSERT_FALSE(appendLink(folder, type, text));
    }

    std::string folder;
    std::string links;
};

TEST_F(LinksTest, TheFirstLinkIsOneRecordAndTheSecondStartsAtByte300)
{
    append(WebLink, "  www.example.com  ");
    // The surrounding blanks are gone from the stored text, and the count of 1 sits in the first
    // record.
    EXPECT_EQ(readFileBytes(links), linkRecord(1, 1, "www.example.com"));
    EXPECT_EQ(readFileBytes(links).substr(254), std::string(46, '\0'));

    append(EmailAddress, "ann@example.org");
    // The second append raises the count in the first record to 2 and writes its own record with
    // count 0, so the count lives in record one only.
    EXPECT_EQ(readFileBytes(links),
              linkRecord(2, 1, "www.example.com") + linkRecord(0, 2, "ann@example.org"));
    EXPECT_EQ(readLinks(folder),
              (std::vector<LinkEntry> { { 1, "www.example.com" }, { 2, "ann@example.org" } }));
}

TEST_F(LinksTest, RemovingTheFirstOfThreeMovesTheOthersUp)
{
    for (const char *link : { "one.example", "two.example", "three.example" })
        append(WebLink, link);
    // Entries are numbered from 1, and the text passed is the link the user was shown.
    removeLinkAt(folder, 1, "one.example");
    // Record 3 takes record 4, which lies beyond the end and reads as zero bytes.
    EXPECT_EQ(readFileBytes(links),
              linkRecord(2, 1, "two.example") + linkRecord(0, 1, "three.example")
                  + std::string(300, '\0'));

    // A record left behind the entries is copied up in its turn, and never shown.
    append(EmailAddress, "four@example.org");
    // Removal copies each record from the removed one up to the last entry one place up, including
    // the record just past the entries. Here record 3 takes record 4, which lies beyond the end of
    // the file and so reads as zeros.
    removeLinkAt(folder, 3, "four@example.org");
    append(WebLink, "five.example");
    writeFileBytes(links, readFileBytes(links) + linkRecord(0, 2, "left@example.org"));
    // Before this call there are three entries (two, three, five) and a fourth record, left.
    // Removing entry 2 copies records 3 and 4 into 2 and 3 and leaves record 4 alone, so left
    // appears twice. The count drops to 2, so readLinks shows only two entries.
    removeLinkAt(folder, 2, "three.example");
    EXPECT_EQ(readFileBytes(links),
              linkRecord(2, 1, "two.example") + linkRecord(0, 1, "five.example")
                  + linkRecord(0, 2, "left@example.org") + linkRecord(0, 2, "left@example.org"));
    EXPECT_EQ(readLinks(folder).size(), 2u);
}

TEST_F(LinksTest, RemovingTheOnlyEntryLeavesCountZeroAndTheNextGoesToRecordOne)
{
    append(WebLink, "one.example");
    removeLinkAt(folder, 1, "one.example");
    // Record 1 took the zero record past the end, so both its count and its type read as zero.
    EXPECT_EQ(readFileBytes(links).substr(0, 4), std::string("\0\0\0\0", 4));
    EXPECT_TRUE(readLinks(folder).empty());
    append(EmailAddress, "two@example.org");
    // The file stays one record long, and the next append overwrites that emptied first record.
    EXPECT_EQ(readFileBytes(links), linkRecord(1, 2, "two@example.org"));
}

TEST_F(LinksTest, RemovingOutsideTheEntriesOrWithoutAFileChangesNothing)
{
    removeLinkAt(folder, 1, "one.example");
    EXPECT_FALSE(fs::exists(links));
    append(WebLink, "one.example");
    const std::string before = readFileBytes(links);
    // Entry 1 exists but its text is not the text given, and the other indexes lie outside the
    // entries, so no call matches and the file must be unchanged.
    for (int k : { 0, 1, 2, -1 })
        removeLinkAt(folder, k, "other.example");
    EXPECT_EQ(readFileBytes(links), before);
}

TEST_F(LinksTest, ARemovalAfterAnotherProgramChangedTheListRemovesTheLinkShown)
{
    for (const char *link : { "one.example", "two.example", "three.example" })
        append(WebLink, link);
    // Listed as entry 3; another program removed entry 1 meanwhile.
    ASSERT_TRUE(removeLinkEntryAt(links, 1, "one.example"));
    // Entry 3 no longer exists after the other removal, yet the expected list shows that the link
    // with the shown text is the one removed.
    removeLinkAt(folder, 3, "three.example");
    EXPECT_EQ(readLinks(folder), (std::vector<LinkEntry> { { 1, "two.example" } }));
}

TEST_F(LinksTest, AFullLinksFileRefusesOneMore)
{
    append(WebLink, "one.example");
    std::string bytes = readFileBytes(links);
    // Raising the stored count to the limit makes the file look full without writing MAX_LINKS
    // records.
    writeInt16(bytes.data(), MAX_LINKS);
    writeFileBytes(links, bytes);
    const auto failure = appendLink(folder, WebLink, "two.example");
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->text, "This note cannot hold more links.");
    EXPECT_EQ(failure->caption, "Attachment Aborted");
    // A refused append leaves the file byte for byte as it was.
    EXPECT_EQ(readFileBytes(links), bytes);
}

TEST_F(LinksTest, ALinkOf300CharactersKeepsItsFirst250)
{
    // 7 + 293 = 300 characters, so 50 fall beyond the 250-byte text field and the file is still
    // one 300-byte record.
    const std::string link = "http://" + std::string(293, 'x');
    append(WebLink, link);
    EXPECT_EQ(readFileBytes(links).size(), 300u);
    EXPECT_EQ(readLinks(folder).front().text, link.substr(0, 250));
}

TEST(TypedLink, LosesEveryBlank)
{
    EXPECT_EQ(withoutBlanks(" www.exa mple.com/a b "), "www.example.com/ab");
    EXPECT_EQ(withoutBlanks("   "), "");
}

TEST_F(LinksTest, AFailedAppendIsReported)
{
    // A directory named like the links file keeps the append from writing it, which forces the
    // failure path.
    fs::create_directory(links);
    const auto failure = appendLink(folder, WebLink, "one.example");
    ASSERT_TRUE(failure);
    EXPECT_EQ(
        failure->text,
        "The attempt to add a link failed. Try creating a new note and then attach the link.");
    EXPECT_EQ(failure->caption, "Attachment Aborted");
}

TEST(LinkTarget, IsWhatTheDesktopIsAskedToOpen)
{
    const struct
    {
        int type;
        const char *text;
        const char *target;
    } cases[] = {
        { WebLink, "https://kestrane.org", "https://kestrane.org" },
        { WebLink, "www.example.com", "http://www.example.com" },
        { WebLink, "ftp://files.example.com", "ftp://files.example.com" },
        { EmailAddress, "ann@example.org", "mailto:ann@example.org" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(linkTarget(c.type, c.text), c.target) << c.text;
}

} // namespace
} // namespace kestrane::test
