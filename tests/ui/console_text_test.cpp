// Where a Windows GUI program's --version and --help text goes, by what the
// system says its standard output is: the system's calls are stood in for by
// a recorder, so the choice is checked on every platform.
#include "ui/platform/console_text.h"

#include <QTest>

using namespace quill;

namespace
{

using Output = ConsoleCalls::Output;

// Answers as a system with the given standard output and parent would, and
// records what was written where.
class RecordedCalls final : public ConsoleCalls
{
public:
    RecordedCalls(Output output, bool parentHasConsole, bool writesFail = false)
        : output_(output), parentHasConsole_(parentHasConsole), writesFail_(writesFail)
    {
    }

    Output standardOutput() override { return output_; }
    bool attachParentConsole() override
    {
        ++attached;
        return parentHasConsole_;
    }
    bool writeConsole(const std::u16string& text) override
    {
        console += QString::fromStdU16String(text);
        return !writesFail_;
    }
    bool writeStream(const std::string& bytes) override
    {
        stream += QByteArray::fromStdString(bytes);
        return !writesFail_;
    }

    int attached = 0;
    QString console;
    QByteArray stream;

private:
    Output output_;
    bool parentHasConsole_;
    bool writesFail_;
};

// A usage line with a path outside every ANSI code page's reach at once:
// Latin, Cyrillic and a character beyond the Basic Multilingual Plane.
const QString kHelp =
    QStringLiteral("Usage: C:\\Programme\\Quillmärsh Ф \U0001F58B\\quillmarsh.exe "
                   "[options]\n\nOptions:\n  -h, --help\n");
const QString kHelpCrLf = QString(kHelp).replace(u'\n', QStringLiteral("\r\n"));

} // namespace

Q_DECLARE_METATYPE(ConsoleCalls::Output)

class ConsoleTextTest final : public QObject
{
    Q_OBJECT

private slots:
    void textGoesWhereTheUserReadsIt_data();
    void textGoesWhereTheUserReadsIt();
    void aFailedWriteIsReported_data();
    void aFailedWriteIsReported();
    void linesEndInCrLfOnce();
};

void ConsoleTextTest::textGoesWhereTheUserReadsIt_data()
{
    QTest::addColumn<Output>("output");
    QTest::addColumn<bool>("parentHasConsole");
    QTest::addColumn<bool>("written");
    QTest::addColumn<int>("attached");
    QTest::addColumn<QString>("console");
    QTest::addColumn<QByteArray>("stream");
    // Redirected to a file or pipe: the bytes in UTF-8, the console left alone.
    QTest::newRow("file or pipe") << Output::Stream << true << true << 0 << QString()
                                  << kHelpCrLf.toUtf8();
    // A console as standard output: the text itself, every character kept.
    QTest::newRow("console") << Output::Console << true << true << 0 << kHelpCrLf << QByteArray();
    // Started from cmd or PowerShell: their console, from a fresh line.
    QTest::newRow("parent's console")
        << Output::Missing << true << true << 1 << u"\r\n"_qs + kHelpCrLf << QByteArray();
    // Started from the desktop: nowhere to write.
    QTest::newRow("no console") << Output::Missing << false << false << 1 << QString()
                                << QByteArray();
}

void ConsoleTextTest::textGoesWhereTheUserReadsIt()
{
    QFETCH(Output, output);
    QFETCH(bool, parentHasConsole);
    RecordedCalls calls(output, parentHasConsole);
    QTEST(WriteConsoleText(calls, kHelp), "written");
    QTEST(calls.attached, "attached");
    QTEST(calls.console, "console");
    QTEST(calls.stream, "stream");
}

void ConsoleTextTest::aFailedWriteIsReported_data()
{
    QTest::addColumn<Output>("output");
    QTest::newRow("file or pipe") << Output::Stream;
    QTest::newRow("console") << Output::Console;
    QTest::newRow("parent's console") << Output::Missing;
}

void ConsoleTextTest::aFailedWriteIsReported()
{
    QFETCH(Output, output);
    RecordedCalls calls(output, true, true);
    QVERIFY(!WriteConsoleText(calls, kHelp));
}

void ConsoleTextTest::linesEndInCrLfOnce()
{
    RecordedCalls calls(Output::Stream, false);
    QVERIFY(WriteConsoleText(calls, QStringLiteral("one\r\ntwo\nthree")));
    QCOMPARE(calls.stream, QByteArray("one\r\ntwo\r\nthree"));
}

QTEST_APPLESS_MAIN(ConsoleTextTest)
#include "console_text_test.moc"
