// Run at several logical DPIs (see CMakeLists.txt), on a screen large enough
// for every window: every window has its size in twips, names, title and tab
// order, every caption fits its control, and the pad stays inside the main
// window.
#include "test_support.h"
#include "ui/pad_view.h"
#include "ui/qt_text.h"
#include "ui/tool_registry.h"
#include "ui/tool_window.h"
#include "ui/twips.h"

#include <array>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace quill;

namespace
{

// Which of the three sizes written for each window the screen's dpi picks.
int DpiColumn(const QScreen* screen)
{
    // The screen reports its dpi as a floating-point number, so it is rounded before being
    // compared with whole ones.
    const int dpi = qRound(screen->logicalDotsPerInch());
    // Any other dpi gives -1, which callers must rule out before the cast to std::size_t turns it
    // into a huge index.
    return dpi == 96 ? 0 : dpi == 144 ? 1 : dpi == 192 ? 2 : -1;
}

// The facts written out for the window of the tool with that menu item, or null.
const ExpectedToolWindow* GoldenFor(std::string_view menuItem)
{
    // The result points into the table itself, so it is good only as long as that table lives.
    for (const ExpectedToolWindow& expected : ExpectedToolWindows())
        if (expected.menuItem == menuItem)
            return &expected;
    return nullptr;
}

} // namespace

// Tools and written windows are matched both ways: toolWindowsScaleAndFit fails for a tool with no
// written window, everyWrittenWindowIsATool for a written window with no tool.
class DpiTest final : public QObject
{
    Q_OBJECT

private slots:
    void toolWindowsScaleAndFit_data();
    void toolWindowsScaleAndFit();
    void everyWrittenWindowIsATool();
    void padStaysInsideTheMainWindow();
    void restoredClientAreaIsItsSizeInTwips();
};

void DpiTest::toolWindowsScaleAndFit_data()
{
    QTest::addColumn<QByteArray>("menuItem");
    for (const Tool* tool : Tools())
        QTest::newRow(tool->place.name) << QByteArray(tool->place.name);
}

void DpiTest::toolWindowsScaleAndFit()
{
    QFETCH(QByteArray, menuItem);
    const ExpectedToolWindow* golden = GoldenFor(menuItem.constData());
    // QVERIFY2 returns from the test when it fails, so the dereference below never meets a null.
    QVERIFY2(golden, "every tool has its window's size and tab order written out");
    const ExpectedToolWindow& expected = *golden;
    MainWindowFixture f;
    f.window().show();
    ToolWindow* window = f.open(expected.menuItem);
    QVERIFY(window);
    const int column = DpiColumn(window->screen());
    QVERIFY2(column >= 0, "the test runs at 96, 144 or 192 logical dpi");
    QCOMPARE(window->objectName(), QLatin1String(expected.name));
    QCOMPARE(window->windowTitle(), QLatin1String(expected.title));
    QCOMPARE(window->size(), expected.clientAt96x144x192[static_cast<std::size_t>(column)]);
    // Equal minimum and maximum sizes mean the user cannot resize the window.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(
        !(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(!window->parentWidget());
    QCOMPARE(TabOrder(window, static_cast<int>(expected.tabOrder.size())), expected.tabOrder);
    // The client area pins the scale; each control sits where its row says at that scale.
    const TwipScale twips = TwipScale::ForScreen(window->screen());
    // Position and extent are converted one by one, so each is rounded by itself and not derived
    // from a rounded edge.
    for (const ControlRow& row : window->table().controls)
        QCOMPARE(window->control(row.name)->geometry(),
                 QRect(twips.pixels(row.left), twips.pixels(row.top), twips.pixels(row.width),
                       twips.pixels(row.height)));

    const QRect inside = window->rect();
    // Only direct children have their geometry in the window's coordinates; a nested widget's is
    // relative to its own parent and cannot be compared with this rectangle.
    for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QVERIFY2(inside.contains(control->geometry()), qPrintable(control->objectName()));
        const QFontMetrics metrics(control->font());
        if (auto* label = qobject_cast<QLabel*>(control))
            QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->text()));
        // A label's text may fill its whole width, but a button's must leave at least a pixel
        // over.
        if (auto* button = qobject_cast<QPushButton*>(control))
            QVERIFY2(metrics.horizontalAdvance(button->text()) < button->width(),
                     qPrintable(button->text()));
        if (auto* field = qobject_cast<TextBox*>(control))
            QVERIFY2(metrics.height() <= field->height(), qPrintable(field->objectName()));
    }
}

void DpiTest::everyWrittenWindowIsATool()
{
    QStringList tools;
    for (const Tool* tool : Tools())
        tools << QLatin1String(tool->place.name);
    QStringList written;
    for (const ExpectedToolWindow& expected : ExpectedToolWindows())
        written << QLatin1String(expected.menuItem);
    // The two lists may come in different orders. Sorting keeps duplicates, so a name written
    // twice still fails.
    tools.sort();
    written.sort();
    QCOMPARE(tools, written);
}

void DpiTest::padStaysInsideTheMainWindow()
{
    MainWindowFixture f;
    MainWindow& window = f.window();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QRect client = window.centralWidget()->rect();
    QVERIFY(window.pad()->width() > 0 && window.pad()->height() > 0);
    QVERIFY2(client.contains(window.pad()->geometry()),
             qPrintable(QStringLiteral("pad %1x%2 in %3x%4")
                            .arg(window.pad()->width())
                            .arg(window.pad()->height())
                            .arg(client.width())
                            .arg(client.height())));
    // The pad's size is taken from the window's outer frame, not its client area. At 96 dpi a
    // pixel is 15 twips, so 120 and 690 twips take off 8 and 46 pixels.
    const TwipScale twips = TwipScale::ForScreen(window.screen());
    QCOMPARE(window.pad()->size(),
             window.frameGeometry().size() - QSize(twips.pixels(120), twips.pixels(690)));
}

// With 1440 twips to the inch, 7095 twips make 473 pixels at 96 dpi, 709.5, rounded to 710, at
// 144, and 946 at 192.
void DpiTest::restoredClientAreaIsItsSizeInTwips()
{
    MainWindowFixture f;
    MainWindow& window = f.window();
    const int column = DpiColumn(window.screen());
    QVERIFY2(column >= 0, "the test runs at 96, 144 or 192 logical dpi");
    // 7095 x 4560 twips.
    const QSize client = std::array{QSize(473, 304), QSize(710, 456),
                                    QSize(946, 608)}[static_cast<std::size_t>(column)];
    QVERIFY2(window.screen()->availableSize().height() >
                 client.height() + window.menuBar()->sizeHint().height(),
             "the screen holds the restored window");
    // Any maximized state is cleared before the window is shown, so that the size measured is the
    // restored one.
    window.setWindowState(Qt::WindowNoState);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The window system may settle the size some events after exposure, so the comparison is
    // retried until it holds or times out.
    QTRY_COMPARE(window.centralWidget()->size(), client);
    // QRect::bottom() is the last row inside the rectangle: a bar 22 pixels high at y 0 has its
    // bottom at 21, and the central widget starts at 22.
    QCOMPARE(window.centralWidget()->y(), window.menuBar()->geometry().bottom() + 1);
}

QTEST_MAIN(DpiTest)
#include "dpi_test.moc"
