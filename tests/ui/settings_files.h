#pragma once

// What the settings tests with real files and other processes share: the
// helper programs, files read and written whole, and a file system of their
// own for the faults that only a real one shows.

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace quill
{

// The four colours as a run of the program leaves them.
inline const QByteArray kFourColours =
    "[S1]\nTxtC=-2147483640\nTxtBC=65280\n\n[S2]\nPic1=255\nPic2=16711680\n";

// The helper programs beside the test.
QString WriterPath();
QString CopyPath();

QByteArray ReadAll(const QString& path);
bool WriteAll(const QString& path, const QByteArray& content);
// The names in a folder, hidden ones included.
QStringList Entries(const QString& directory);
// What a folder holds after saves: the settings file and its lock, nothing more.
QStringList FileAndLock();

// A tmpfs of its own, for the faults that only a real file system shows: a
// full disk, and a folder that is read-only even for root. Mounting needs
// root (CAP_SYS_ADMIN); where it cannot be had, why() says so.
class Tmpfs final
{
public:
    explicit Tmpfs(const char* options);
    ~Tmpfs();
    Tmpfs(const Tmpfs&) = delete;
    Tmpfs& operator=(const Tmpfs&) = delete;

    bool mounted() const { return mounted_; }
    const QByteArray& why() const { return why_; }
    const QString& path() const { return path_; }
    bool remountReadOnly();

private:
    QTemporaryDir dir_;
    QString path_;
    const char* options_;
    bool mounted_ = false;
    QByteArray why_;
};

// Fills the file system until a write fails, then frees the given number of
// bytes again.
bool FillLeaving(const QString& directory, qint64 bytes);

// A copy of the program in a process of its own (program_copy), driven
// through its input. Each call waits for the copy's answer and is false,
// with the copy's output so far in the failure message, when it does not
// come.
class RunningCopy final
{
public:
    explicit RunningCopy(const QString& directory, const QStringList& options = {});
    ~RunningCopy();
    RunningCopy(const RunningCopy&) = delete;
    RunningCopy& operator=(const RunningCopy&) = delete;

    // Sends the command and waits for "ok COMMAND".
    bool send(const QByteArray& command);
    // Waits for a line of output, unless the copy has already written it.
    bool waitFor(const QByteArray& line);
    // File > Exit, then waits for the program to end with exit code 0.
    bool exit();
    void kill();

    // Every line of output so far, and what went to standard error.
    const QList<QByteArray>& output() const { return output_; }
    QList<QByteArray> errorLines();
    QProcess& process() { return process_; }

private:
    // Waits for the line to come at or after output line `from`.
    bool waitFor(const QByteArray& line, qsizetype from);

    QProcess process_;
    QList<QByteArray> output_;
};

} // namespace quill
