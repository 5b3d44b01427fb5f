/*
 * Sits between callers and a SettingsBackend. Reads normalise a missing value to the empty text
 * and cut text at its first zero byte. Writes store numeric text as a number and trim other text.
 * settingNumber and settingText turn a read value into either form, and the option readers in the
 * header build on them.
 */
#include "settings/basRegistry.h"

#include "formats/Text.h"

#include <charconv>

namespace kestrane {

bool settingsKeyExists(SettingsBackend &store, const std::string &keyPath)
{
    return store.keyExists(keyPath);
}

SettingValue readSetting(SettingsBackend &store, const std::string &keyPath,
                         const std::string &valueName)
{
    const auto stored = store.value(keyPath, valueName);
    if (!stored)
        return std::string();
    if (const auto *text = std::get_if<std::string>(&*stored))
        return text->substr(0, text->find('\0'));
    return *stored;
}

void writeSetting(SettingsBackend &store, const std::string &keyPath, const std::string &valueName,
                  const SettingValue &value)
{
    if (const auto *text = std::get_if<std::string>(&value)) {
        // " 12 " is stored as the number 12, and "Arial " as the text "Arial".
        if (const auto number = parseSettingNumber(*text))
            store.setValue(keyPath, valueName, *number);
        else
            store.setValue(keyPath, valueName, trimBlanks(*text));
        return;
    }
    store.setValue(keyPath, valueName, value);
}

std::optional<int32_t> parseSettingNumber(const std::string &text)
{
    const std::string trimmed = trimBlanks(text);
    if (trimmed.empty())
        return std::nullopt;
    const char *first = trimmed.data();
    const char *last = first + trimmed.size();
    // One leading plus is skipped, because from_chars does not accept it. "+42" gives 42, while
    // "+-5" and "+" alone keep the plus and fail.
    if (*first == '+' && trimmed.size() > 1 && trimmed[1] != '-')
        ++first;
    int32_t number = 0;
    const auto [end, error] = std::from_chars(first, last, number);
    // Values outside the 32-bit range, and trailing text as in "12ab", give nothing.
    if (error != std::errc() || end != last)
        return std::nullopt;
    return number;
}

std::optional<int32_t> settingNumber(const SettingValue &value)
{
    if (const auto *number = std::get_if<int32_t>(&value))
        return *number;
    return parseSettingNumber(std::get<std::string>(value));
}

std::string settingText(const SettingValue &value)
{
    if (const auto *number = std::get_if<int32_t>(&value))
        return std::to_string(*number);
    return std::get<std::string>(value);
}

} // namespace kestrane
