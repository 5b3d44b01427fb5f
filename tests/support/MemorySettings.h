/*
 * Keeps settings as a map from key path to a map of value names to values. readOnly makes the
 * store refuse writes.
 */
#pragma once
// A settings store kept in memory, for tests of the logic that reads and writes settings.
#include "settings/SettingsBackend.h"

#include <map>
#include <string>

namespace kestrane::test {

class MemorySettings : public SettingsBackend
{
public:
    bool keyExists(const std::string &keyPath) override
    {
        for (const auto &[path, values] : keys) {
            // A key also counts as existing when a stored key lies below it. With "A\B\C" stored,
            // "A\B" exists, but "A\BC" does not make "A\B" exist, because the prefix must be
            // followed by a backslash.
            if (path == keyPath || path.rfind(keyPath + "\\", 0) == 0)
                return true;
        }
        return false;
    }

    std::optional<SettingValue> value(const std::string &keyPath,
                                      const std::string &valueName) override
    {
        const auto key = keys.find(keyPath);
        if (key == keys.end())
            return std::nullopt;
        const auto found = key->second.find(valueName);
        if (found == key->second.end())
            return std::nullopt;
        return found->second;
    }

    bool setValue(const std::string &keyPath, const std::string &valueName,
                  const SettingValue &value) override
    {
        // A refused write stores nothing and reports failure to the caller.
        if (readOnly)
            return false;
        // operator[] creates the key along with its first value, so setting a value is the only
        // way a key comes to exist.
        keys[keyPath][valueName] = value;
        return true;
    }

    std::map<std::string, std::map<std::string, SettingValue>> keys;
    bool readOnly = false;
};

} // namespace kestrane::test
