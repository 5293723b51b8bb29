#include "ui/platform/ini_file_settings_store.h"

#include "core/settings/ini_document.h"
#include "ui/qt_text.h"

#include <algorithm>
#include <optional>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QThread>
#include <string>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#elif defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace quill
{

namespace
{

#if defined(Q_OS_UNIX)
// What the store creates is the user's alone, as the XDG base directory
// rules ask of a configuration folder a program has to make: folders
// rwx------, files rw-------. What is there already keeps its mode.
constexpr mode_t kOwnFolderMode = S_IRWXU;
constexpr mode_t kOwnFileMode = S_IRUSR | S_IWUSR;
#endif

// Settings files are a few lines long; anything far larger is not ours to read.
constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;
// A save holds the lock for a few milliseconds; a save that waits for it
// looks again this often.
constexpr unsigned long kLockPollMs = 1;

SaveResult Failed(const QString& where, const QString& reason)
{
    return {SaveResult::Status::Failed, ToText(where), ToText(reason)};
}

// The file's bytes; none when there is no file; nothing, and the reason in
// `error`, when a file is there but cannot be read whole.
std::optional<std::string> ReadFile(const QString& path, QString& error)
{
    QFileInfo info(path);
    if (!info.exists())
        return std::string();
    if (!info.isFile()) {
        error = QStringLiteral("it is not a file");
        return std::nullopt;
    }
    // The size comes from the file that is open, not from the path: another
    // copy's save may put a new file in its place at any moment, and the one
    // opened stays whole.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        error = file.errorString();
        return std::nullopt;
    }
    const qint64 size = file.size();
    if (size > kMaxFileSize) {
        error = QStringLiteral("it is larger than a settings file can be");
        return std::nullopt;
    }
    // Read straight into the string that the document keeps: no second copy.
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (file.read(bytes.data(), size) != size || !file.atEnd()) {
        error = QStringLiteral("it could not be read whole");
        return std::nullopt;
    }
    return bytes;
}

// The lock of a settings file: an exclusive lock on the whole of its lock
// file, released when this object goes.
class FileLock final
{
public:
    enum class State { Held, Busy, Failed };

    explicit FileLock(const QString& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Takes the lock, trying again until `wait` is over while another holder
    // has it.
    State take(std::chrono::milliseconds wait)
    {
        const QDeadlineTimer deadline(wait);
        for (;;) {
            const State state = tryTake();
            if (state != State::Busy || deadline.hasExpired())
                return state;
            QThread::msleep(kLockPollMs);
        }
    }
    // Why the lock could not be taken, after Failed.
    const QString& error() const { return error_; }

private:
    State tryTake();

    QString error_;
#if defined(Q_OS_UNIX)
    int fd_ = -1;
#elif defined(Q_OS_WIN)
    HANDLE handle_ = INVALID_HANDLE_VALUE;
#endif
};

#if defined(Q_OS_UNIX) && defined(F_OFD_SETLK)

// How often a file that is there when the exclusive create fails, and gone
// when it is opened, is looked for again: another copy that removes it at
// just that moment, time after time, is not to hold a save up for ever.
constexpr int kOpenTries = 8;
// How deep a chain of links to a missing file is followed.
constexpr int kMaxLinks = 40;

int CreateOwnFile(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, kOwnFileMode);
    if (fd >= 0 && ::fchmod(fd, kOwnFileMode) != 0) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

// Whether the path is a link, which an exclusive create never follows.
bool IsLink(const QByteArray& path)
{
    struct stat info = {};
    return ::lstat(path.constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

// Opens a file for reading and writing. One that is there keeps its mode;
// one that this call creates is the user's alone, whatever the umask. A link
// to a missing file creates that file, as a save writes through a link to the
// settings file; one that leads nowhere (its folder missing, or a loop)
// fails with the reason in errno.
int OpenOwnFile(const QByteArray& path, int links = 0)
{
    for (int tries = 0; tries < kOpenTries; ++tries) {
        int fd = CreateOwnFile(path);
        if (fd >= 0 || errno != EEXIST)
            return fd;
        fd = ::open(path.constData(), O_RDWR | O_CLOEXEC);
        if (fd >= 0 || errno != ENOENT)
            return fd;
        // There, yet not to be opened: a link to a file that is missing, or
        // a file removed between the two calls, to be created after all.
        if (IsLink(path)) {
            if (links >= kMaxLinks) {
                errno = ELOOP;
                return -1;
            }
            return OpenOwnFile(
                QFile::encodeName(QFileInfo(QFile::decodeName(path)).symLinkTarget()), links + 1);
        }
    }
    errno = ENOENT;
    return -1;
}

// An open file description lock. It belongs to this opening of the file, not
// to the process, so it excludes every other opening: another copy's, or a
// second store in this process. The kernel drops it when the file is closed
// or its process ends, killed or not, whatever the lock file holds or how old
// it is. Qt has no lock of this kind.
FileLock::FileLock(const QString& path)
{
    fd_ = OpenOwnFile(QFile::encodeName(path));
    if (fd_ < 0)
        error_ = QStringLiteral("its lock file %1 cannot be opened: %2")
                     .arg(path, qt_error_string(errno));
}

FileLock::~FileLock()
{
    if (fd_ >= 0)
        ::close(fd_);
}

FileLock::State FileLock::tryTake()
{
    if (fd_ < 0)
        return State::Failed;
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET; // from the start, to the end of the file and beyond
    for (;;) {
        if (::fcntl(fd_, F_OFD_SETLK, &lock) == 0)
            return State::Held;
        if (errno == EAGAIN || errno == EACCES)
            return State::Busy;
        if (errno != EINTR) {
            error_ = QStringLiteral("its lock cannot be taken: %1").arg(qt_error_string(errno));
            return State::Failed;
        }
    }
}

#elif defined(Q_OS_WIN)

// A byte-range lock on the whole lock file. Windows drops it when the handle
// is closed or its process ends, killed or not. The lock file is shared for
// reading, writing and deleting, so that the lock is all that excludes.
FileLock::FileLock(const QString& path)
{
    handle_ = CreateFileW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(path).utf16()),
                          GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                          OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle_ == INVALID_HANDLE_VALUE)
        error_ = QStringLiteral("its lock file %1 cannot be opened: %2")
                     .arg(path, qt_error_string(static_cast<int>(GetLastError())));
}

FileLock::~FileLock()
{
    if (handle_ != INVALID_HANDLE_VALUE)
        CloseHandle(handle_);
}

FileLock::State FileLock::tryTake()
{
    if (handle_ == INVALID_HANDLE_VALUE)
        return State::Failed;
    OVERLAPPED from{}; // offset 0, the whole range
    if (LockFileEx(handle_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                   MAXDWORD, &from))
        return State::Held;
    const DWORD error = GetLastError();
    if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING)
        return State::Busy;
    error_ = QStringLiteral("its lock cannot be taken: %1")
                 .arg(qt_error_string(static_cast<int>(error)));
    return State::Failed;
}

#else
#error "The settings store needs a lock that its holder's end releases on this platform"
#endif

// Makes a file the user's alone. Returns why it failed, or nothing.
QString OwnFileMode(QSaveFile& file)
{
#if defined(Q_OS_UNIX)
    if (::fchmod(file.handle(), kOwnFileMode) != 0)
        return qt_error_string(errno);
#else
    Q_UNUSED(file);
#endif
    return {};
}

// Writes every byte, unbuffered so that each write's result is the disk's
// answer, then syncs the file. Returns why it failed, or nothing.
QString WriteAll(QSaveFile& file, const std::string& bytes)
{
    const char* data = bytes.data();
    qint64 left = static_cast<qint64>(bytes.size());
    while (left > 0) {
        const qint64 written = file.write(data, left);
        if (written <= 0)
            return file.errorString();
        data += written;
        left -= written;
    }
    if (!file.flush())
        return file.errorString();
#if defined(Q_OS_UNIX)
    if (::fsync(file.handle()) != 0)
        return qt_error_string(errno);
#endif
    return {};
}

// Makes the folder and the folders above it that are missing; each one
// made here is the user's alone, whatever the umask. Qt's mkpath gives
// them the umask's mode.
bool MakeFolder(const QString& directory)
{
#if defined(Q_OS_UNIX)
    QFileInfo folder(directory);
    if (folder.isDir())
        return true;
    const QString parent = folder.absolutePath();
    if (parent != folder.absoluteFilePath() && !MakeFolder(parent))
        return false;
    const QByteArray path = QFile::encodeName(folder.absoluteFilePath());
    if (::mkdir(path.constData(), kOwnFolderMode) != 0)
        return errno == EEXIST && QFileInfo(directory).isDir();
    return ::chmod(path.constData(), kOwnFolderMode) == 0;
#else
    return QDir().mkpath(directory);
#endif
}

// Makes a rename in the folder durable. Qt has no call for syncing a folder.
void SyncFolder(const QString& directory)
{
#if defined(Q_OS_UNIX)
    const int fd =
        ::open(QFile::encodeName(directory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
#else
    Q_UNUSED(directory);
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

QString IniFileSettingsStore::LockPath(const QString& filePath)
{
    return filePath + QStringLiteral(".lock");
}

Text IniFileSettingsStore::Read(TextView application, TextView section, TextView key) const
{
    const QString path = filePath(application);
    if (path.isEmpty())
        return {};
    QString error;
    std::optional<std::string> bytes = ReadFile(path, error);
    if (!bytes)
        return {};
    const std::optional<IniDocument> document = IniDocument::Parse(std::move(*bytes));
    return document ? document->Value(section, key) : Text();
}

SaveResult IniFileSettingsStore::Save(const SettingsChange& change, std::chrono::milliseconds wait)
{
    // 1. The file, and its folder.
    const QString path = filePath(change.application);
    if (path.isEmpty())
        return Failed(directory_, QStringLiteral("\"%1\" is not a plain name for a settings file")
                                      .arg(ToQString(change.application)));
    if (!MakeFolder(directory_))
        return Failed(path, QStringLiteral("its folder cannot be made"));
    // 2. The lock, so that the file read next is the one this save replaces.
    FileLock lock(LockPath(path));
    switch (lock.take(wait)) {
    case FileLock::State::Held:
        break;
    case FileLock::State::Busy:
        return {SaveResult::Status::Busy, ToText(path),
                u"another running copy of the program holds its lock"};
    case FileLock::State::Failed:
        return Failed(path, lock.error());
    }
    // 3. The file as it is now. One that is there but cannot be read or
    //    edited safely is left alone rather than replaced.
    QString error;
    std::optional<std::string> bytes = ReadFile(path, error);
    if (!bytes)
        return Failed(path, error);
    std::optional<IniDocument> document = IniDocument::Parse(std::move(*bytes));
    if (!document)
        return Failed(path,
                      QStringLiteral("it is UTF-16 or UTF-32, which cannot be edited safely"));
    // 4. The lines of these keys changed, except where a value keeps what is
    //    stored; every other byte as it was.
    SettingsChange written{change.application, change.section, {}};
    for (const SettingsValue& value : change.values) {
        if (value.keepIf && value.keepIf(document->Value(change.section, value.key)))
            continue;
        if (!document->SetValue(change.section, value.key, value.text))
            return Failed(path, QStringLiteral("a name or value does not fit on one line"));
        written.values.push_back(value);
    }
    if (written.values.empty())
        return {};
    // 5. The new file written and synced beside the old one; any failure
    //    abandons it and leaves the old file whole.
    QSaveFile file(path);
    const bool created = !QFileInfo::exists(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Failed(path, file.errorString());
    // The new file takes the old one's mode (QSaveFile sees to that); a
    // first file is the user's alone rather than the umask's.
    error = created ? OwnFileMode(file) : QString();
    if (error.isEmpty())
        error = WriteAll(file, document->Bytes());
    if (!error.isEmpty()) {
        file.cancelWriting();
        return Failed(path, error);
    }
    if (beforeCommit_)
        beforeCommit_(written);
    // 6. The new file in the old one's place, and the rename made durable.
    if (!file.commit())
        return Failed(path, file.errorString());
    // Where the file is a link, the rename happened in its target's folder.
    SyncFolder(QFileInfo(path).canonicalPath());
    return {};
}

} // namespace quill
