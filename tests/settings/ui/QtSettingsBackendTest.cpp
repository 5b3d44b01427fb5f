#include "platform/QtSettingsBackend.h"

#include "Files.h"
#include "settings/basRegistry.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace kestrane {
namespace {

// Points the user's configuration and home folders at a temporary folder.
class QtSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        oldConfig_ = qgetenv("XDG_CONFIG_HOME");
        oldHome_ = qgetenv("HOME");
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(dir_ / "config"));
        qputenv("HOME", QByteArray::fromStdString(dir_ / "home"));
    }
    void TearDown() override
    {
        qputenv("XDG_CONFIG_HOME", oldConfig_);
        qputenv("HOME", oldHome_);
    }
    test::TempDir dir_;

private:
    QByteArray oldConfig_;
    QByteArray oldHome_;
};

TEST_F(QtSettingsTest, KeepsValuesInTheUsersConfigurationFile)
{
    QtSettingsBackend store;
    const std::string file = dir_ / "config/Orvilon/Kestrane.conf";
    EXPECT_EQ(store.filePath().toStdString(), file);
    EXPECT_FALSE(settingsKeyExists(store, PROGRAM_KEY));

    writeSetting(store, OPTIONS_KEY, "Op1", 7780);
    writeSetting(store, OPTIONS_KEY, "Op2", std::string("8380"));
    writeSetting(store, OPTIONS_KEY, "Op3", std::string("  /home/ann/Bücher.dvk "));
    writeSetting(store, OPTIONS_KEY, "Op4", std::string());

    // What the user finds in the file: the key path under one group, the text trimmed.
    EXPECT_EQ(test::readFileBytes(file),
              "[Software]\n"
              "Orvilon\\Kestrane\\Options\\Op1=7780\n"
              "Orvilon\\Kestrane\\Options\\Op2=8380\n"
              "Orvilon\\Kestrane\\Options\\Op3=/home/ann/B\xC3\xBC"
              "cher.dvk\n"
              "Orvilon\\Kestrane\\Options\\Op4=\n");

    // A fresh store reads what the first one wrote, each value with its type.
    QtSettingsBackend again;
    EXPECT_TRUE(settingsKeyExists(again, PROGRAM_KEY));
    EXPECT_TRUE(settingsKeyExists(again, OPTIONS_KEY));
    EXPECT_EQ(readSetting(again, OPTIONS_KEY, "Op1"), SettingValue(int32_t(7780)));
    EXPECT_EQ(readSetting(again, OPTIONS_KEY, "Op2"), SettingValue(int32_t(8380)));
    EXPECT_EQ(readSetting(again, OPTIONS_KEY, "Op3"),
              SettingValue(std::string("/home/ann/Bücher.dvk")));
    EXPECT_EQ(readSetting(again, OPTIONS_KEY, "Op4"), SettingValue(std::string()));
    EXPECT_EQ(readSetting(again, OPTIONS_KEY, "Op5"), SettingValue(std::string()));
}

TEST_F(QtSettingsTest, FallsBackToTheHomeFolderWithoutXdgConfigHome)
{
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(QtSettingsBackend::userSettingsFile().toStdString(),
              dir_ / "home/.config/Orvilon/Kestrane.conf");
}

TEST_F(QtSettingsTest, AStoreThatCannotBeWrittenSaysSo)
{
    // The configuration folder is taken by a file, so the settings file cannot be made.
    test::writeFileBytes(dir_ / "config", "not a folder");
    QtSettingsBackend store;
    EXPECT_FALSE(store.setValue(OPTIONS_KEY, "Op1", 5000));
    EXPECT_FALSE(settingsKeyExists(store, PROGRAM_KEY));
    EXPECT_EQ(readSetting(store, OPTIONS_KEY, "Op1"), SettingValue(std::string()));
}

} // namespace
} // namespace kestrane
