#include "ui/platform/ini_file_settings_store.h"

#include "core/ini_document.h"
#include "ui/qt_text.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>
#include <string>
#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace quill
{

namespace
{

using namespace std::chrono_literals;

// Settings files are a few lines long; anything far larger is not ours to read.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;
// A save holds the lock for milliseconds. A lock file whose process is gone
// from this machine is taken over at once; one older than this that no
// running copy holds (its process id reused, or written from another machine
// sharing the folder) is taken over too; a lock that a running copy holds is
// waited for.
constexpr int kStaleLockTimeMs = 10000;
// How long a save waits for another copy's save before it gives up.
constexpr auto kLockWait = 5s;
constexpr unsigned long kLockPollMs = 2;

// The file's bytes; none when there is no file; nothing when a file is there
// but cannot be read whole.
std::optional<std::string> ReadFile(const QString& path)
{
    QFileInfo info(path);
    if (!info.exists())
        return std::string();
    if (!info.isFile())
        return std::nullopt;
    // The size comes from the file that is open, not from the path: another
    // copy's save may put a new file in its place at any moment, and the one
    // opened stays whole.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    const qint64 size = file.size();
    if (size > kMaxFileSize)
        return std::nullopt;
    // Read straight into the string that the document keeps: no second copy.
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (file.read(bytes.data(), size) != size || !file.atEnd())
        return std::nullopt;
    return bytes;
}

// QLockFile::tryLock with a timeout sleeps 100 ms and more between tries, far
// longer than a save holds the lock; polling tryLock(0) keeps a second copy's
// wait as short as the save it waits for.
bool Lock(QLockFile& lock)
{
    lock.setStaleLockTime(kStaleLockTimeMs);
    QDeadlineTimer deadline(kLockWait);
    while (!lock.tryLock(0)) {
        if (lock.error() != QLockFile::LockFailedError || deadline.hasExpired())
            return false;
        QThread::msleep(kLockPollMs);
    }
    return true;
}

// Writes every byte, unbuffered so that each write's result is the disk's
// answer, then syncs the file.
bool WriteAll(QSaveFile& file, const std::string& bytes)
{
    const char* data = bytes.data();
    qint64 left = static_cast<qint64>(bytes.size());
    while (left > 0) {
        const qint64 written = file.write(data, left);
        if (written <= 0)
            return false;
        data += written;
        left -= written;
    }
#ifdef Q_OS_WIN
    return file.flush() && ::_commit(file.handle()) == 0;
#else
    return file.flush() && ::fsync(file.handle()) == 0;
#endif
}

// Makes a rename in the folder durable. Qt has no call for syncing a folder;
// Windows has none either, and its file systems journal a rename.
void SyncFolder([[maybe_unused]] const QString& directory)
{
#ifndef Q_OS_WIN
    const int fd =
        ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
#endif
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
    const QString path = filePath(application);
    if (path.isEmpty())
        return {};
    std::optional<std::string> bytes = ReadFile(path);
    if (!bytes)
        return {};
    const std::optional<IniDocument> document = IniDocument::Parse(std::move(*bytes));
    return document ? document->Value(section, key) : Text();
}

bool IniFileSettingsStore::Save(TextView application, TextView section, TextView key,
                                TextView value)
{
    // 1. The file, and its folder.
    const QString path = filePath(application);
    if (path.isEmpty() || !QDir().mkpath(directory_))
        return false;
    // 2. The lock beside the file, so that the file read next is the one this
    //    save replaces.
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!Lock(lock))
        return false;
    // 3. The file as it is now. One that is there but cannot be read or
    //    edited safely is left alone rather than replaced.
    std::optional<std::string> bytes = ReadFile(path);
    if (!bytes)
        return false;
    std::optional<IniDocument> document = IniDocument::Parse(std::move(*bytes));
    // 4. This key's line changed; every other byte as it was.
    if (!document || !document->SetValue(section, key, value))
        return false;
    // 5. The new file written and synced beside the old one; any failure
    //    abandons it and leaves the old file whole.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    if (!WriteAll(file, document->Bytes())) {
        file.cancelWriting();
        return false;
    }
    if (beforeCommit_)
        beforeCommit_();
    // 6. The new file in the old one's place, and the rename made durable.
    if (!file.commit())
        return false;
    // Where the file is a link, the rename happened in its target's folder.
    SyncFolder(QFileInfo(path).canonicalPath());
    return true;
}

} // namespace quill
