#include "ini_file_settings_store.h"

#include "ini_document.h"
#include "qt_text.h"

#include <algorithm>
#include <optional>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace quill
{

namespace
{

// Settings files are a few lines long; anything far larger is not ours to read.
constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

// The file's text; the empty text when there is no file; nothing when a file
// is there but cannot be read.
std::optional<QString> ReadFile(const QString& path)
{
    QFileInfo info(path);
    if (!info.exists())
        return QString();
    QFile file(path);
    if (!info.isFile() || info.size() > kMaxFileSize || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readAll());
}

} // namespace

IniFileSettingsStore::IniFileSettingsStore(QString directory) : directory_(std::move(directory)) {}

QString IniFileSettingsStore::DefaultDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/quillmarsh");
}

QString IniFileSettingsStore::filePath(TextView application) const
{
    // Application names are plain words; anything else could point the file
    // elsewhere, so it gets no file at all.
    QString name = ToQString(application).toLower();
    bool plain = !name.isEmpty() && std::all_of(name.begin(), name.end(), [](QChar c) {
        return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || c.isDigit() ||
               c == QLatin1Char('_');
    });
    return plain ? directory_ + QLatin1Char('/') + name + QStringLiteral(".ini") : QString();
}

Text IniFileSettingsStore::Read(TextView application, TextView section, TextView key) const
{
    QString path = filePath(application);
    if (path.isEmpty())
        return {};
    std::optional<QString> content = ReadFile(path);
    if (!content)
        return {};
    return IniDocument::Parse(ToText(*content)).Value(section, key);
}

bool IniFileSettingsStore::Save(TextView application, TextView section, TextView key,
                                TextView value)
{
    QString path = filePath(application);
    if (path.isEmpty())
        return false;
    // A file that is there but unreadable is left alone rather than replaced
    // by one holding this value only.
    std::optional<QString> content = ReadFile(path);
    if (!content)
        return false;
    IniDocument document = IniDocument::Parse(ToText(*content));
    if (!document.SetValue(section, key, value))
        return false;
    if (!QDir().mkpath(directory_))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(ToQString(document.Serialize()).toUtf8());
    return file.commit();
}

} // namespace quill
