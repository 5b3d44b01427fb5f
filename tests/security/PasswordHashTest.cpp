/*
 * Tests the hash helpers on their own. hashPassword makes a 60-character field that begins with
 * "$a2i1$" and is salted, so two hashes of the same password differ, yet passwordMatchesHash
 * accepts the password against either one. isPasswordHash tells such a field from anything else,
 * which LibraryPasswordTest treats as an older clear password.
 */
#include "security/PasswordHash.h"

#include <gtest/gtest.h>

namespace kestrane {
namespace {

TEST(PasswordHash, FillsTheFieldWithASaltedHashThatHoldsNoPassword)
{
    const std::string first = hashPassword("Open Sesame");
    const std::string second = hashPassword("Open Sesame");
    EXPECT_EQ(first.size(), 60u);
    EXPECT_TRUE(first.starts_with("$a2i1$")) << first;
    EXPECT_EQ(first.find("Open"), std::string::npos);
    EXPECT_NE(first, second) << "every hash has its own salt";
    EXPECT_TRUE(isPasswordHash(first));
    EXPECT_TRUE(passwordMatchesHash("Open Sesame", first));
    EXPECT_TRUE(passwordMatchesHash("Open Sesame", second));
}

TEST(PasswordHash, OnlyTheSamePasswordMatches)
{
    const std::string field = hashPassword("Caf\xE9 Noir"); // Windows-1252 "Café Noir"
    // The match is exact: other case, a trailing blank, an unaccented letter, an empty entry and a
    // prefix all fail.
    for (const char *other : { "caf\xE9 noir", "Caf\xE9 Noir ", "Cafe Noir", "", "Caf\xE9" })
        EXPECT_FALSE(passwordMatchesHash(other, field)) << other;
    EXPECT_TRUE(passwordMatchesHash("Caf\xE9 Noir", field));
}

TEST(PasswordHash, AnythingElseInTheFieldIsAnOlderClearPassword)
{
    std::string damaged = hashPassword("pw");
    // A changed character, a short field with the right prefix, and a hash with one extra
    // character are none of them hashes.
    damaged[20] = '*';
    for (const std::string &field :
         { std::string("secret"), std::string("$a2i1$short"), damaged, hashPassword("pw") + "x" })
        EXPECT_FALSE(isPasswordHash(field)) << field;
}

} // namespace
} // namespace kestrane
