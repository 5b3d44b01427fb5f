/*
 * Tests the settings helpers against an in-memory store: what absent keys and values read as,
 * which keys exist after a write, how a written value's text decides whether it is stored as a
 * number or as text, and how values convert for their readers. writeSetting normalises a value
 * before storing it, so the raw store contents and readSetting agree in every case.
 */
#include "settings/basRegistry.h"

#include "MemorySettings.h"

#include <gtest/gtest.h>

namespace kestrane {
namespace {

using test::MemorySettings;

TEST(Settings, MissingKeyOrValueReadsAsEmptyText)
{
    MemorySettings store;
    EXPECT_FALSE(settingsKeyExists(store, PROGRAM_KEY));
    const SettingValue missing = readSetting(store, OPTIONS_KEY, "Op1");
    // An absent value reads as empty text, not as an error.
    EXPECT_EQ(missing, SettingValue(std::string()));
    // A width read from nothing leaves the caller's field at its initial value.
    EXPECT_FALSE(settingNumber(missing).has_value());

    writeSetting(store, OPTIONS_KEY, "Op1", 7780);
    // Writing one value does not make a different name readable.
    EXPECT_EQ(readSetting(store, OPTIONS_KEY, "Op9"), SettingValue(std::string()));
}

TEST(Settings, WritingTheOptionsKeyMakesTheProgramKeyExist)
{
    MemorySettings store;
    writeSetting(store, OPTIONS_KEY, "Op3", std::string());
    // Writing under the options key also makes its parent program key exist.
    EXPECT_TRUE(settingsKeyExists(store, PROGRAM_KEY));
    EXPECT_TRUE(settingsKeyExists(store, OPTIONS_KEY));
    // A key that was never written reads as absent.
    EXPECT_FALSE(settingsKeyExists(store, "Software\\Orvilon\\Kestr"));
}

TEST(Settings, TheWrittenValueDecidesTheStoredType)
{
    struct Case
    {
        SettingValue written;
        SettingValue stored;
    };
    // Text is trimmed first. What remains is stored as a number only when it is one optional sign
    // and digits that fit in int32. So "+-5", "12.5", "7a" and an eleven-digit value all stay
    // text, and blank text becomes empty text.
    const Case cases[] = {
        { int32_t(7780), int32_t(7780) },
        { std::string("8380"), int32_t(8380) },
        { std::string(" -2147483640 "), int32_t(-2147483640) },
        { std::string("+12"), int32_t(12) },
        { std::string(), std::string() },
        { std::string("   "), std::string() },
        { std::string("  /home/ann/Notes.dvk  "), std::string("/home/ann/Notes.dvk") },
        { std::string("12.5"), std::string("12.5") },
        { std::string("99999999999"), std::string("99999999999") },
        { std::string("+-5"), std::string("+-5") },
        { std::string("7a"), std::string("7a") },
    };
    for (const auto &c : cases) {
        MemorySettings store;
        writeSetting(store, OPTIONS_KEY, "Op3", c.written);
        // Both the raw store and the read are checked, so normalising on write is told apart from
        // converting on read.
        EXPECT_EQ(store.keys[OPTIONS_KEY]["Op3"], c.stored) << settingText(c.written);
        EXPECT_EQ(readSetting(store, OPTIONS_KEY, "Op3"), c.stored) << settingText(c.written);
    }
}

TEST(Settings, ATextReadsBackUpToItsFirstZeroByte)
{
    MemorySettings store;
    // The eleven bytes hold a zero byte after the fifth.
    store.keys[OPTIONS_KEY]["Op5"] = std::string("Arial\0Black", 11);
    EXPECT_EQ(readSetting(store, OPTIONS_KEY, "Op5"), SettingValue(std::string("Arial")));
}

TEST(Settings, AFailedWriteLeavesTheStoreAsItWas)
{
    MemorySettings store;
    writeSetting(store, OPTIONS_KEY, "Op1", 9000);
    // With readOnly set, the next write fails.
    store.readOnly = true;
    writeSetting(store, OPTIONS_KEY, "Op1", 5000);
    // The failed write leaves the earlier number in place.
    EXPECT_EQ(readSetting(store, OPTIONS_KEY, "Op1"), SettingValue(int32_t(9000)));
}

TEST(Settings, ValuesConvertForTheirReaders)
{
    EXPECT_EQ(settingNumber(SettingValue(int32_t(2))), 2);
    // Text made of digits converts to a number for readers that need one.
    EXPECT_EQ(settingNumber(SettingValue(std::string("10"))), 10);
    EXPECT_FALSE(settingNumber(SettingValue(std::string("Arial"))).has_value());
    EXPECT_EQ(settingText(SettingValue(int32_t(-1))), "-1");
    EXPECT_EQ(settingText(SettingValue(std::string("Temp.dvk"))), "Temp.dvk");
}

} // namespace
} // namespace kestrane
