#pragma once
// The settings store as an INI file in the user's configuration folder,
// $XDG_CONFIG_HOME/Orvilon/Kestrane.conf, read and written with QSettings.
#include "settings/SettingsBackend.h"

#include <QString>

namespace kestrane {

class QtSettingsBackend : public SettingsBackend
{
public:
    // The store at the user's settings file.
    QtSettingsBackend();
    // The store at a given INI file.
    explicit QtSettingsBackend(QString filePath);

    // $XDG_CONFIG_HOME/Orvilon/Kestrane.conf, $HOME/.config when XDG_CONFIG_HOME is not set.
    static QString userSettingsFile();
    const QString &filePath() const { return filePath_; }

    bool keyExists(const std::string &keyPath) override;
    std::optional<SettingValue> value(const std::string &keyPath,
                                      const std::string &valueName) override;
    bool setValue(const std::string &keyPath, const std::string &valueName,
                  const SettingValue &value) override;

private:
    QString filePath_;
};

} // namespace kestrane
