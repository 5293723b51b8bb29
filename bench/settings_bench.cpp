// Reading and saving a 16 MiB settings file, against copying the same file.
//
//   settings_bench [folder] [rounds]
//
// For each kind of large file, prints the median time of a copy (read whole,
// written to a new file), of a durable copy (the same, synced to disk), of one
// Read and of one Save through the store, and the ratios of Read and Save to
// the copies, then the peak memory of the whole run. The folder defaults to
// the system's temporary folder.
#include "ui/platform/ini_file_settings_store.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

using namespace quill;

namespace
{

constexpr qsizetype kSize = 16 * 1024 * 1024;

struct Kind {
    const char* name;
    std::function<QByteArray()> content; // made when its turn comes
};

// The program's section last, so that every lookup scans the whole file.
QByteArray Filled(const QByteArray& unit)
{
    QByteArray content;
    content.reserve(kSize + unit.size() + 64);
    while (content.size() < kSize)
        content += unit;
    content.truncate(kSize - 40);
    content += "\n[S1]\nTxtC=255\nTxtBC=65280\n";
    return content;
}

double MedianMs(int rounds, const std::function<void()>& step)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        const auto start = std::chrono::steady_clock::now();
        step();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void Copy(const QString& from, const QString& to, bool sync)
{
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    const QByteArray bytes = in.readAll();
    if (out.write(bytes) != bytes.size() || !out.flush() || (sync && ::fsync(out.handle()) != 0))
        std::abort();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    QTemporaryDir dir(arguments.size() > 1 ? arguments[1] + QStringLiteral("/settings-bench-XXXXXX")
                                           : QString());
    const int rounds = arguments.size() > 2 ? arguments[2].toInt() : 7;
    if (!dir.isValid() || rounds < 1)
        return 2;

    const Kind kinds[] = {
        {"blank lines", [] { return Filled("\n"); }},
        {"CR LF blank lines", [] { return Filled("\r\n"); }},
        {"sections and keys",
         [] { return Filled("[Noise]\nkey = some value that fills the file up\n"); }},
        {"one long comment",
         [] { return "; " + QByteArray(kSize - 64, 'c') + "\n[S1]\nTxtC=255\n"; }},
    };
    std::printf("%-20s %9s %9s %9s %9s %10s %10s %10s\n", "16 MiB file", "copy ms", "sync ms",
                "Read ms", "Save ms", "Read/copy", "Save/copy", "Save/sync");
    for (const Kind& kind : kinds) {
        IniFileSettingsStore store(dir.path());
        const QString path = store.filePath(u"QuillApp");
        const QString copy = dir.path() + QStringLiteral("/copy.ini");
        {
            const QByteArray content = kind.content();
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
                return 1;
        }

        const double copyMs = MedianMs(rounds, [&] { Copy(path, copy, false); });
        const double syncMs = MedianMs(rounds, [&] { Copy(path, copy, true); });
        const double readMs = MedianMs(rounds, [&] {
            if (store.Read(u"QuillApp", u"S1", u"TxtC") != u"255")
                std::abort();
        });
        int round = 0;
        const double saveMs = MedianMs(rounds, [&] {
            const SettingsChange change{
                u"QuillApp", u"S1", {{u"TxtBC", ++round % 2 ? u"1" : u"2"}}};
            if (!store.Save(change, std::chrono::seconds(5)).saved())
                std::abort();
        });
        std::printf("%-20s %9.1f %9.1f %9.1f %9.1f %10.2f %10.2f %10.2f\n", kind.name, copyMs,
                    syncMs, readMs, saveMs, readMs / copyMs, saveMs / copyMs, saveMs / syncMs);
        QFile::remove(copy);
    }
    // Each file is built in memory once too, and a copy holds it whole.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak memory: %ld MiB\n", usage.ru_maxrss / 1024);
    return 0;
}
