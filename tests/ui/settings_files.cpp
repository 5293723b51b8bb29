/*
 * Gives the settings tests their helper paths, whole-file reads and writes, a small file system to
 * fill or make read-only, and control of a second process. The process driver writes one command
 * per line and collects the answers in a list that only grows, so a wait can find a line that came
 * earlier.
 */
#include "settings_files.h"

#include <cerrno>
#include <cstring>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <sys/mount.h>
#include <unistd.h>

namespace quill
{

namespace
{

// Long enough for any answer on a loaded machine; a copy that takes longer
// has hung.
constexpr int kAnswerMs = 30000;

} // namespace

QString WriterPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/settings_writer");
}

QString CopyPath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/program_copy");
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // The marker keeps a file that cannot be opened apart from an empty one in a comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool WriteAll(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // The write may only reach Qt's buffer, so a full disk can show first at the flush.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.flush();
}

QStringList Entries(const QString& directory)
{
    return QDir(directory).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                     QDir::Name);
}

QStringList FileAndLock()
{
    return {QStringLiteral("quillapp.ini"), QStringLiteral("quillapp.ini.lock")};
}

Tmpfs::Tmpfs(const char* options) : options_(options)
{
    path_ = dir_.path() + QStringLiteral("/mnt");
    if (geteuid() != 0) {
        why_ = "not root, so no tmpfs can be mounted";
        return;
    }
    QDir().mkpath(path_);
    mounted_ = ::mount("tmpfs", QFile::encodeName(path_).constData(), "tmpfs", 0, options_) == 0;
    if (!mounted_)
        why_ = QByteArray("mounting a tmpfs failed: ") + std::strerror(errno);
}

Tmpfs::~Tmpfs()
{
    // Runs before dir_ is destroyed, so the temporary folder is removed without the mount in it.
    // MNT_DETACH works even while a file there is still open.
    if (mounted_)
        ::umount2(QFile::encodeName(path_).constData(), MNT_DETACH);
}

bool Tmpfs::remountReadOnly()
{
    return ::mount("tmpfs", QFile::encodeName(path_).constData(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                   options_) == 0;
}

bool FillLeaving(const QString& directory, qint64 bytes)
{
    QFile filler(directory + QStringLiteral("/filler"));
    // Unbuffered, so a full disk fails the write itself and ends the loop below.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'f');
    while (filler.write(block) == block.size()) {
    }
    // A filler of 61440 bytes with 8192 to leave is cut to 53248; one smaller than the request
    // becomes empty.
    return filler.resize(std::max<qint64>(0, filler.size() - bytes));
}

RunningCopy::RunningCopy(const QString& directory, const QStringList& options)
{
    process_.start(CopyPath(), QStringList{directory} + options);
}

RunningCopy::~RunningCopy()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished();
    }
}

bool RunningCopy::waitFor(const QByteArray& line)
{
    return waitFor(line, 0);
}

bool RunningCopy::waitFor(const QByteArray& line, qsizetype from)
{
    for (;;) {
        while (process_.canReadLine())
            output_.append(process_.readLine().chopped(1));
        if (output_.indexOf(line, from) >= 0)
            return true;
        // The time limit starts anew after each piece of output, so it bounds silence and not the
        // whole wait.
        if (!process_.waitForReadyRead(kAnswerMs)) {
            qWarning("no \"%s\" from the copy; its output: %s", line.constData(),
                     output_.join(" | ").constData());
            return false;
        }
    }
}

bool RunningCopy::send(const QByteArray& command)
{
    // Taken before the write, so that an equal answer to an earlier command does not count.
    const qsizetype from = output_.size();
    process_.write(command + '\n');
    return waitFor("ok " + command, from);
}

bool RunningCopy::exit()
{
    if (!send("exit") || !waitFor("ended") || !process_.waitForFinished(kAnswerMs))
        return false;
    return process_.exitStatus() == QProcess::NormalExit && process_.exitCode() == 0;
}

void RunningCopy::kill()
{
    process_.kill();
    process_.waitForFinished(kAnswerMs);
}

QList<QByteArray> RunningCopy::errorLines()
{
    // Reading empties the channel, so a second call returns only newer text. A final line end
    // gives an empty last entry.
    return process_.readAllStandardError().split('\n');
}

} // namespace quill
