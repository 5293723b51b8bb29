// The font database read on a pool thread while the GUI thread asks for
// fonts, as the program starts: what the GUI thread gets meanwhile is what
// the database gives once read, and the database holds each family once.
#include "ui/startup_preload.h"
#include "ui/ui_fonts.h"

#include <optional>
#include <QFontDatabase>
#include <QFontInfo>
#include <QSet>
#include <QTest>

using namespace quill;

class StartupPreloadTest final : public QObject
{
    Q_OBJECT

private slots:
    void fontsAskedWhileItReadsAreTheOnesItGives()
    {
        std::optional<StartupPreload> preload(std::in_place);
        // At once, as the main window does, while the pool thread reads.
        const QString padFamily = QFontInfo(PadFont()).family();
        const QStringList families = QFontDatabase::families();
        const QString toolFamily = QFontInfo(ToolFont()).family();
        preload.reset();

        QCOMPARE(QFontDatabase::families(), families);
        QCOMPARE(QSet<QString>(families.begin(), families.end()).size(), families.size());
        QVERIFY(families.contains(padFamily));
        QVERIFY(families.contains(toolFamily));
    }

    void aSecondOneFindsItReadAndChangesNothing()
    {
        const QStringList families = QFontDatabase::families();
        {
            StartupPreload again;
        }
        QCOMPARE(QFontDatabase::families(), families);
    }
};

QTEST_MAIN(StartupPreloadTest)
#include "startup_preload_test.moc"
