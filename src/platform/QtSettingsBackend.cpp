/*
 * Stores settings in an INI file through QSettings. Each call opens a fresh QSettings on the file,
 * so every read sees what the file holds at that moment. Each write is synced before its status is
 * checked. Key paths become QSettings groups by turning backslashes into slashes, and a value name
 * joins its group after one more slash. A value is read back as a number when its text parses as
 * one, else as text.
 */
#include "platform/QtSettingsBackend.h"

#include "settings/basRegistry.h"

#include <QDir>
#include <QSettings>

namespace kestrane {
namespace {

// QSettings separates the parts of a key with "/"; the store's key paths use "\".
QString groupOf(const std::string &keyPath)
{
    // Example: the key path "A\B" becomes the group "A/B".
    return QString::fromUtf8(keyPath).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

QString keyOf(const std::string &keyPath, const std::string &valueName)
{
    return groupOf(keyPath) + QLatin1Char('/') + QString::fromUtf8(valueName);
}

} // namespace

QtSettingsBackend::QtSettingsBackend()
    : QtSettingsBackend(userSettingsFile())
{ }

QtSettingsBackend::QtSettingsBackend(QString filePath)
    : filePath_(std::move(filePath))
{ }

// An XDG_CONFIG_HOME that is empty or relative is ignored in favour of $HOME/.config.
QString QtSettingsBackend::userSettingsFile()
{
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty() || QDir::isRelativePath(config))
        config = QDir::homePath() + QStringLiteral("/.config");
    return config + QStringLiteral("/Orvilon/Kestrane.conf");
}

bool QtSettingsBackend::keyExists(const std::string &keyPath)
{
    QSettings settings(filePath_, QSettings::IniFormat);
    settings.beginGroup(groupOf(keyPath));
    // A key exists when its group holds a value or a subgroup, so a group with neither counts as
    // missing.
    return !settings.childKeys().isEmpty() || !settings.childGroups().isEmpty();
}

std::optional<SettingValue> QtSettingsBackend::value(const std::string &keyPath,
                                                     const std::string &valueName)
{
    QSettings settings(filePath_, QSettings::IniFormat);
    // A file that QSettings reports an error for yields no value rather than an empty one.
    if (settings.status() != QSettings::NoError)
        return std::nullopt;
    const QVariant stored = settings.value(keyOf(keyPath, valueName));
    if (!stored.isValid())
        return std::nullopt;
    // An INI file keeps no types: a value that reads as a number was stored as one.
    const std::string text = stored.toString().toStdString();
    if (const auto number = parseSettingNumber(text))
        return *number;
    return text;
}

bool QtSettingsBackend::setValue(const std::string &keyPath, const std::string &valueName,
                                 const SettingValue &value)
{
    QSettings settings(filePath_, QSettings::IniFormat);
    const QString key = keyOf(keyPath, valueName);
    // An int32_t is written as a number; otherwise the value is written as its string alternative.
    if (const auto *number = std::get_if<int32_t>(&value))
        settings.setValue(key, *number);
    else
        settings.setValue(key, QString::fromStdString(std::get<std::string>(value)));
    // Syncing writes the file now, so the status reflects this write; the result is false when it
    // failed.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace kestrane
