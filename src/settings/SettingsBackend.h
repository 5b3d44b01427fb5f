#pragma once
// The per-user settings store the program keeps its options in, seen as keys holding
// named values. The real store lives in src/platform; tests keep one in memory.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

namespace kestrane {

// A stored value is either a signed 32-bit number or a text.
using SettingValue = std::variant<std::string, int32_t>;

class SettingsBackend
{
public:
    virtual ~SettingsBackend() = default;
    // Key paths use "\" between their parts, as "Software\Orvilon\Kestrane\Options".
    // True when the key holds a value or a key below it does.
    virtual bool keyExists(const std::string &keyPath) = 0;
    // The value as stored, or nothing when the key or the value is missing or unreadable.
    virtual std::optional<SettingValue> value(const std::string &keyPath,
                                              const std::string &valueName)
        = 0;
    // Creates the key path when missing. False when the store could not be written.
    virtual bool setValue(const std::string &keyPath, const std::string &valueName,
                          const SettingValue &value)
        = 0;
};

} // namespace kestrane
