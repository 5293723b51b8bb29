// Run at several logical DPIs (see CMakeLists.txt): every window keeps its
// size in twips, every caption fits its control, and the pad stays inside the
// main window.
#include "test_support.h"
#include "ui/pad_view.h"
#include "ui/qt_text.h"
#include "ui/tool_window.h"
#include "ui/twips.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

using namespace quill;

Q_DECLARE_METATYPE(quill::Tool)

class DpiTest final : public QObject
{
    Q_OBJECT

private slots:
    void toolWindowsScaleAndFit_data();
    void toolWindowsScaleAndFit();
    void padStaysInsideTheMainWindow();
    void restoredClientAreaIsItsSizeInTwips();
};

void DpiTest::toolWindowsScaleAndFit_data()
{
    QTest::addColumn<Tool>("tool");
    for (Tool tool : AllTools())
        QTest::newRow(qPrintable(ToQString(ToolWindowTable(tool).caption))) << tool;
}

void DpiTest::toolWindowsScaleAndFit()
{
    QFETCH(Tool, tool);
    const WindowTable& table = ToolWindowTable(tool);
    MainWindowFixture f;
    ToolWindow* window = f.open(tool);
    QVERIFY(window);
    const qreal dpi = window->screen()->logicalDotsPerInch();
    qInfo("logical dpi %.0f, device pixel ratio %.2f", dpi, window->devicePixelRatioF());
    auto pixels = [dpi](int twips) { return qRound(twips * dpi / 1440); };
    QCOMPARE(window->size(), QSize(pixels(table.clientWidth), pixels(table.clientHeight)));
    for (const ControlRow& row : table.controls)
        QCOMPARE(window->control(row.name)->geometry(),
                 QRect(pixels(row.left), pixels(row.top), pixels(row.width), pixels(row.height)));

    const QRect inside = window->rect();
    for (QWidget* control : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QVERIFY2(inside.contains(control->geometry()), qPrintable(control->objectName()));
        const QFontMetrics metrics(control->font());
        if (auto* label = qobject_cast<QLabel*>(control))
            QVERIFY2(metrics.horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(label->text()));
        if (auto* button = qobject_cast<QPushButton*>(control))
            QVERIFY2(metrics.horizontalAdvance(button->text()) < button->width(),
                     qPrintable(button->text()));
        if (auto* field = qobject_cast<TextBox*>(control))
            QVERIFY2(metrics.height() <= field->height(), qPrintable(field->objectName()));
    }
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
    const TwipScale twips = TwipScale::ForScreen(window.screen());
    QCOMPARE(window.pad()->size(),
             window.frameGeometry().size() - QSize(twips.pixels(120), twips.pixels(690)));
}

void DpiTest::restoredClientAreaIsItsSizeInTwips()
{
    MainWindowFixture f;
    MainWindow& window = f.window();
    const QSize client = TwipScale::ForScreen(window.screen()).size(7095, 4560);
    const QSize room = window.screen()->availableSize();
    if (room.width() < client.width() ||
        room.height() < client.height() + window.menuBar()->sizeHint().height())
        QSKIP("the restored window does not fit this screen");
    window.setWindowState(Qt::WindowNoState);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(window.centralWidget()->size(), client);
    QCOMPARE(window.centralWidget()->y(), window.menuBar()->geometry().bottom() + 1);
}

QTEST_MAIN(DpiTest)
#include "dpi_test.moc"
