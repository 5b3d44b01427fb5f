#pragma once
// The program's per-user settings: the window size, the library used last and the
// appearance, as values "Op1".."Op11" under the options key.
#include "settings/SettingsBackend.h"

#include <optional>
#include <string>

namespace kestrane {

inline constexpr const char *PROGRAM_KEY = "Software\\Orvilon\\Kestrane";
inline constexpr const char *OPTIONS_KEY = "Software\\Orvilon\\Kestrane\\Options";

bool settingsKeyExists(SettingsBackend &store, const std::string &keyPath);

// The stored text (up to its first zero byte) or number; the empty text when the key or
// the value is missing or cannot be read.
SettingValue readSetting(SettingsBackend &store, const std::string &keyPath,
                         const std::string &valueName);

// Stores a number, or a text that reads as a number, as a number; any other text, with
// its leading and trailing blanks removed, as a text. Failures leave the store as it was.
void writeSetting(SettingsBackend &store, const std::string &keyPath, const std::string &valueName,
                  const SettingValue &value);

// The number a text holds: optional blanks, an optional sign and decimal digits within
// the signed 32-bit range. Nothing for any other text.
std::optional<int32_t> parseSettingNumber(const std::string &text);

// A read value as a number (a numeric text counts); nothing for the empty text.
std::optional<int32_t> settingNumber(const SettingValue &value);
// A read value as a text (a number in decimal).
std::string settingText(const SettingValue &value);

// Reads an option into a field; a missing or non-numeric value leaves the field as it was.
template <typename Field>
void readOptionNumber(SettingsBackend &store, const char *valueName, Field &field)
{
    if (const auto number = settingNumber(readSetting(store, OPTIONS_KEY, valueName)))
        field = static_cast<Field>(*number);
}
// An option as a text.
inline std::string readOptionText(SettingsBackend &store, const char *valueName)
{
    return settingText(readSetting(store, OPTIONS_KEY, valueName));
}

} // namespace kestrane
