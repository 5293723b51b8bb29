// The Windows services the program takes from the system: the user's time
// format, the system colours, the pad's font, and how tool windows are framed.
#include "tests/ui/test_support.h"
#include "ui/platform/windows_time_text.h"
#include "ui/system_colours.h"
#include "ui/tool_window.h"
#include "ui/twips.h"
#include "ui/ui_fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QTest>
#include <windows.h>

using namespace quill;

namespace
{

// Stands in for the clock. The hour after noon tells 24-hour from 12-hour formats, and the
// single-digit minute and second show whether zeros are put in front.
SYSTEMTIME FivePastTwo()
{
    SYSTEMTIME time{};
    time.wYear = 2024;
    time.wMonth = 3;
    time.wDay = 1;
    time.wHour = 14;
    time.wMinute = 5;
    time.wSecond = 9;
    return time;
}

QString UserTimeFormat()
{
    wchar_t format[128] = {};
    // The size is given in characters, not bytes. On failure the buffer stays zeroed and the
    // result is an empty string.
    GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STIMEFORMAT, format,
                    static_cast<int>(std::size(format)));
    return QString::fromWCharArray(format);
}

// Changes the real setting of the user running the test, so a caller has to put the old format
// back.
bool SetUserTimeFormat(const QString& format)
{
    // The cast holds because wchar_t is 16 bits wide on Windows, and utf16() ends its text with a
    // NUL.
    return SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT,
                          reinterpret_cast<const wchar_t*>(format.utf16())) != 0;
}

// A COLORREF keeps red in its lowest byte, the reverse of Qt's QRgb, so the parts are taken out
// one by one: RGB(1, 2, 3) is 0x030201.
QColor FromColorRef(COLORREF colour)
{
    return QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// Qt can also run on other platform plugins, such as offscreen, where winId() is not a real window
// handle.
bool OnWindowsPlatform()
{
    return QGuiApplication::platformName() == QLatin1String("windows");
}

} // namespace

class WindowsPlatformTest final : public QObject
{
    Q_OBJECT

private slots:
    void clockFollowsTheUsersTimeFormat_data();
    void clockFollowsTheUsersTimeFormat();
    void systemColoursAreTheSystemsOwn();
    void padFontIsMsSansSerifWhereItExists();
    void toolWindowsHaveAFixedBorderAndNoMinMaxButtons();
};

// Qt Test calls this first and then runs the test of the same name once for each row.
void WindowsPlatformTest::clockFollowsTheUsersTimeFormat_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("24 hours") << "HH:mm:ss"
                              << "14:05:09";
    QTest::newRow("12 hours") << "h:mm:ss tt"
                              << "2:05:09 PM";
    QTest::newRow("points, no seconds") << "HH.mm"
                                        << "14.05";
    // Text in single quotes is copied as it stands, so the quoted h and m are letters here and not
    // fields.
    QTest::newRow("quoted text") << "H'h'mm'm'ss"
                                 << "14h05m09";
}

void WindowsPlatformTest::clockFollowsTheUsersTimeFormat()
{
    QFETCH(QString, format);
    QFETCH(QString, expected);
    const QString before = UserTimeFormat();
    QVERIFY(SetUserTimeFormat(format));
    // The text is taken while the row's format is set, and compared only after the user's own is
    // back; a failing QCOMPARE returns at once and would leave the changed format behind.
    const QString text = WindowsTimeText(&FivePastTwo).Now();
    QVERIFY(SetUserTimeFormat(before));
    QCOMPARE(text, expected);
}

void WindowsPlatformTest::systemColoursAreTheSystemsOwn()
{
    for (int index = 0; index < ColourValue::kSystemColourCount; ++index)
        QCOMPARE(ToQColor(ColourValue::System(index)), FromColorRef(GetSysColor(index)));

    // A changed system colour shows at once.
    const INT element = COLOR_WINDOW;
    const COLORREF before = GetSysColor(element);
    const COLORREF changed = RGB(1, 2, 3);
    // This changes the colour for the whole desktop, not just for this process, so it is kept as
    // short as possible.
    if (!SetSysColors(1, &element, &changed))
        QSKIP("the system colours cannot be changed here");
    // Converted while the change is in force and checked after the old colour is restored, so a
    // failure cannot leave the desktop changed.
    const QColor shown = ToQColor(kSystemWindowBackground);
    SetSysColors(1, &element, &before);
    QCOMPARE(shown, QColor(1, 2, 3));
}

void WindowsPlatformTest::padFontIsMsSansSerifWhereItExists()
{
    const QString face = QStringLiteral("MS Sans Serif");
    if (!QFontDatabase::families().contains(face))
        QSKIP("this system has no MS Sans Serif");
    // QFontInfo tells which font was really matched, where QFont would only repeat the name asked
    // for.
    QCOMPARE(QFontInfo(PadFont()).family(), face);
}

void WindowsPlatformTest::toolWindowsHaveAFixedBorderAndNoMinMaxButtons()
{
    if (!OnWindowsPlatform())
        QSKIP("window styles exist only on the windows platform");
    MainWindowFixture f;
    f.window().show();
    for (const ExpectedToolWindow& expected : ExpectedToolWindows()) {
        ToolWindow* window = f.open(expected.menuItem);
        QVERIFY(window);
        // winId() creates the native window if there is none yet, so the handle is valid for the
        // calls below.
        const auto hwnd = reinterpret_cast<HWND>(window->winId());
        const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
        const QByteArray name = window->objectName().toLatin1();
        // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME. A plain test for non-zero
        // would pass with a border alone.
        QVERIFY2((style & WS_CAPTION) == WS_CAPTION, name);
        QVERIFY2(style & WS_SYSMENU, name);
        QVERIFY2(!(style & WS_THICKFRAME), name);
        QVERIFY2(!(style & WS_MINIMIZEBOX), name);
        QVERIFY2(!(style & WS_MAXIMIZEBOX), name);
        // The client area is the table's size in twips, exactly.
        RECT client{};
        QVERIFY(GetClientRect(hwnd, &client));
        const WindowTable& table = window->table();
        // A twip is 1/1440 inch, so at 96 dots an inch 15 twips make a pixel, and a table of 1950
        // x 870 comes to 130 x 58 pixels.
        const TwipScale twips = TwipScale::ForScreen(window->screen());
        QCOMPARE(QSize(client.right - client.left, client.bottom - client.top),
                 twips.size(table.clientWidth, table.clientHeight));
        window->close();
    }
}

QTEST_MAIN(WindowsPlatformTest)
#include "windows_platform_test.moc"
