// Run at several logical DPIs (see CMakeLists.txt): every window keeps its
// size in twips, every caption fits its control, and the pad stays inside the
// main window.
#include "pad_view.h"
#include "test_support.h"
#include "tool_window.h"
#include "twips.h"

#include <QLabel>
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
};

void DpiTest::toolWindowsScaleAndFit_data()
{
    QTest::addColumn<QString>("menuItem");
    QTest::addColumn<Tool>("tool");
    QTest::addColumn<QSize>("clientTwips");
    QTest::newRow("String Middle") << "mnus2s" << Tool::StringMiddle << QSize(4455, 1605);
    QTest::newRow("String After") << "mnustrb4" << Tool::StringAfter << QSize(3990, 1260);
    QTest::newRow("String Before") << "straf" << Tool::StringBefore << QSize(3975, 1260);
    QTest::newRow("Start And Length")
        << "mnustrnlnght" << Tool::StartAndLength << QSize(3150, 1245);
    QTest::newRow("Replace String") << "mnurplestr" << Tool::ReplaceString << QSize(3255, 1605);
    QTest::newRow("Hex To vb Code") << "mnuhxtovbcode" << Tool::HexToVbCode << QSize(4695, 2670);
    QTest::newRow("Text To vb Code") << "mnutxrtovc" << Tool::TextToVbCode << QSize(4695, 2670);
    QTest::newRow("Get Count") << "mnugetcount" << Tool::GetCount << QSize(4215, 510);
    QTest::newRow("Calculate") << "mnucal" << Tool::Calculate << QSize(4485, 885);
    QTest::newRow("Colors") << "mnusave" << Tool::Colours << QSize(1950, 870);
}

void DpiTest::toolWindowsScaleAndFit()
{
    QFETCH(QString, menuItem);
    QFETCH(Tool, tool);
    QFETCH(QSize, clientTwips);
    MainWindowFixture f;
    ToolWindow* window = f.open(qPrintable(menuItem), tool);
    const qreal dpi = window->screen()->logicalDotsPerInch();
    qInfo("logical dpi %.0f, device pixel ratio %.2f", dpi, window->devicePixelRatioF());
    QCOMPARE(window->size(), QSize(qRound(clientTwips.width() * dpi / 1440),
                                   qRound(clientTwips.height() * dpi / 1440)));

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

QTEST_MAIN(DpiTest)
#include "dpi_test.moc"
