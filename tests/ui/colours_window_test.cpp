#include "test_support.h"
#include "ui/colours/colours_window.h"
#include "ui/pad_view.h"
#include "ui/platform/colour_dialog.h"
#include "ui/swatch.h"

#include <QApplication>
#include <QColorDialog>
#include <QTest>
#include <QTimer>

using namespace quill;

namespace
{

// Colours are saved as one decimal number with red in the lowest byte, so this one reads 255 in
// the settings.
constexpr ColourValue kRed = ColourValue::Rgb(0xFF, 0, 0);
constexpr ColourValue kGreen = ColourValue::Rgb(0, 0x80, 0);

// The cast gives null if the menu item opens a window of another class.
ColoursWindow* OpenColours(MainWindowFixture& f)
{
    return qobject_cast<ColoursWindow*>(f.open("mnusave"));
}

} // namespace

// Each test builds its own objects, so any of them can run alone.
class ColoursWindowTest final : public QObject
{
    Q_OBJECT

private slots:
    void firstRunShowsDesignSwatchesWhateverThePad();
    void confirmedPickSetsPadAndSwatch();
    void cancelChangesNothing();
    void dialogColourIsSharedAndStartsBlackAtEachOpening();
    void closingSavesAndReopeningRestores();
    void badSavedValueLeavesOnlyItsSwatchAtDesign();
    void endingTheProgramWithTheWindowOpenKeepsOldSwatches();
    void exitRightAfterClosingSavesBoth();
    void platformDialogIsModalToTheColoursWindowOnly();
};

void ColoursWindowTest::firstRunShowsDesignSwatchesWhateverThePad()
{
    MainWindowFixture f;
    // Green matches neither design colour, so a swatch that copied the pad would show.
    f.window().pad()->padModel().setTextColour(kGreen);
    f.window().show();
    ColoursWindow* window = OpenColours(f);
    QVERIFY(window);
    QCOMPARE(window->swatch("Picture1")->colour(), kWhite);
    QCOMPARE(window->swatch("Picture2")->colour(), kBlack);
    QCOMPARE(window->swatch("Picture1")->accessibleName(), QStringLiteral("Text ForeColor:"));
    QCOMPARE(window->swatch("Picture2")->accessibleName(), QStringLiteral("Text BackGround:"));
    // One dialog serves both swatches, which is why they share its last colour.
    QCOMPARE(f.colourDialogs().created, 1);
}

void ColoursWindowTest::confirmedPickSetsPadAndSwatch()
{
    MainWindowFixture f;
    ColoursWindow* window = OpenColours(f);
    // The answer has to be queued before the click, because the dialog opens and closes within it;
    // the checks below need no waiting.
    f.colourDialogs().confirm(kRed);
    Click(window->swatch("Picture1"));
    QCOMPARE(f.window().pad()->textColour(), kRed);
    QCOMPARE(window->swatch("Picture1")->colour(), kRed);
    // The colour has to reach the palette the widget paints with, beyond the value the pad
    // reports.
    QCOMPARE(f.window().pad()->palette().color(QPalette::Text), QColor(Qt::red));

    // Space on the focused swatch picks too.
    f.colourDialogs().confirm(kGreen);
    window->swatch("Picture2")->setFocus();
    QTest::keyClick(window->swatch("Picture2"), Qt::Key_Space);
    QCOMPARE(f.window().pad()->backgroundColour(), kGreen);
    QCOMPARE(window->swatch("Picture2")->colour(), kGreen);
    // The background pick leaves the text colour from the first pick alone.
    QCOMPARE(f.window().pad()->textColour(), kRed);
    QCOMPARE(f.colourDialogs().titles, (QStringList{"Text Color", "Text Background Color"}));
}

void ColoursWindowTest::cancelChangesNothing()
{
    MainWindowFixture f;
    ColoursWindow* window = OpenColours(f);
    f.colourDialogs().cancel();
    Click(window->swatch("Picture1"));
    QCOMPARE(f.window().pad()->textColour(), kSystemWindowText);
    QCOMPARE(window->swatch("Picture1")->colour(), kWhite);

    f.colourDialogs().confirm(kRed);
    Click(window->swatch("Picture1"));
    f.colourDialogs().cancel();
    Click(window->swatch("Picture2"));
    // The background does not turn red, so the red text stays readable.
    QCOMPARE(f.window().pad()->backgroundColour(), kSystemWindowBackground);
    QCOMPARE(window->swatch("Picture2")->colour(), kBlack);
    // A cancel leaves the dialog's colour as the last confirmed one.
    f.colourDialogs().cancel();
    Click(window->swatch("Picture2"));
    QCOMPARE(f.colourDialogs().selected.back(), kRed);
}

void ColoursWindowTest::dialogColourIsSharedAndStartsBlackAtEachOpening()
{
    MainWindowFixture f;
    ColoursWindow* window = OpenColours(f);
    f.colourDialogs().confirm(kRed);
    Click(window->swatch("Picture1"));
    f.colourDialogs().confirm(kGreen);
    Click(window->swatch("Picture2"));
    // These are the colours the dialog opened with, one per click: black at first, then the red
    // confirmed for Picture1. Green is missing because it was only the second dialog's result.
    QCOMPARE(f.colourDialogs().selected, (std::vector<ColourValue>{kBlack, kRed}));

    // Waiting for the old window to be destroyed ensures that the next opening builds a new one.
    QPointer<ColoursWindow> closed = window;
    window->close();
    QTRY_VERIFY(closed.isNull());
    ColoursWindow* reopened = OpenColours(f);
    f.colourDialogs().cancel();
    Click(reopened->swatch("Picture1"));
    // The last confirmed colour was green, so black here means that the dialog's colour began
    // afresh.
    QCOMPARE(f.colourDialogs().selected.back(), kBlack);
}

void ColoursWindowTest::closingSavesAndReopeningRestores()
{
    MainWindowFixture f;
    ColoursWindow* window = OpenColours(f);
    f.colourDialogs().confirm(kRed);
    Click(window->swatch("Picture1"));
    window->close();
    // The file is written beside the window.
    QTRY_VERIFY(!f.saver().pending());
    QCOMPARE(f.settings().Read(u"QuillApp", u"S2", u"Pic1"), Text(u"255"));
    // Picture2 was never picked, yet its design black is saved too.
    QCOMPARE(f.settings().Read(u"QuillApp", u"S2", u"Pic2"), Text(u"0"));
    QTRY_VERIFY(!f.window().toolWindow("mnusave"));

    ColoursWindow* reopened = OpenColours(f);
    QCOMPARE(reopened->swatch("Picture1")->colour(), kRed);
    QCOMPARE(reopened->swatch("Picture2")->colour(), kBlack);
}

void ColoursWindowTest::badSavedValueLeavesOnlyItsSwatchAtDesign()
{
    MainWindowFixture f;
    // "red" is not a number, so Picture1 falls back to white; 255 is read as pure red for
    // Picture2.
    f.writeSettingsFile("[S2]\nPic1=red\nPic2=255\n");
    ColoursWindow* window = OpenColours(f);
    QCOMPARE(window->swatch("Picture1")->colour(), kWhite);
    QCOMPARE(window->swatch("Picture2")->colour(), kRed);
}

void ColoursWindowTest::endingTheProgramWithTheWindowOpenKeepsOldSwatches()
{
    MainWindowFixture f;
    f.writeSettingsFile("[S2]\nPic1=65280\nPic2=0\n");
    f.start();
    f.window().show();
    ColoursWindow* window = OpenColours(f);
    f.colourDialogs().confirm(kRed);
    Click(window->swatch("Picture2"));
    // The zero timer fires once exec() is running, so that Exit has an event loop to end.
    QTimer::singleShot(0, f.action(MenuCommand::Exit), &QAction::trigger);
    QCOMPARE(QApplication::exec(), 0);
    // 65280 is 255 * 256, full green. Picture2 keeps its old 0 although its swatch was showing
    // red, while the pad's own background is saved as 255.
    QCOMPARE(f.settings().Read(u"QuillApp", u"S2", u"Pic1"), Text(u"65280"));
    QCOMPARE(f.settings().Read(u"QuillApp", u"S2", u"Pic2"), Text(u"0"));
    QCOMPARE(f.settings().Read(u"QuillApp", u"S1", u"TxtBC"), Text(u"255"));

    // A second start reads the pad's background back from the settings.
    MainWindow& next = f.start();
    QCOMPARE(next.pad()->backgroundColour(), kRed);
}

// Exit while the Colours window's save may still be in line: the program
// ends only once both saves are made, the swatches' first.
void ColoursWindowTest::exitRightAfterClosingSavesBoth()
{
    MainWindowFixture f;
    f.window().show();
    ColoursWindow* window = OpenColours(f);
    f.colourDialogs().confirm(kRed);
    Click(window->swatch("Picture2"));
    // Closing and exiting in one callback gives the event loop no turn in between.
    QTimer::singleShot(0, [&f, window] {
        window->close();
        f.action(MenuCommand::Exit)->trigger();
    });
    QCOMPARE(QApplication::exec(), 0);
    // Checked without waiting: the save must already be over when exec() returns.
    QVERIFY(!f.saver().pending());
    // The untouched white swatch: 255 + 255 * 256 + 255 * 65536 = 16777215.
    QCOMPARE(f.settings().Read(u"QuillApp", u"S2", u"Pic1"), Text(u"16777215"));
    QCOMPARE(f.settings().Read(u"QuillApp", u"S2", u"Pic2"), Text(u"255"));
    QCOMPARE(f.settings().Read(u"QuillApp", u"S1", u"TxtBC"), Text(u"255"));
}

void ColoursWindowTest::platformDialogIsModalToTheColoursWindowOnly()
{
    QWidget owner;
    owner.show();
    QtColourDialogFactory factory;
    std::unique_ptr<ColourDialog> dialog = factory.create(&owner);
    dialog->setTitle(QStringLiteral("Text Color"));
    QCOMPARE(dialog->colour(), kBlack);

    // Must be called before exec(), which blocks: the timer then fires inside the dialog's own
    // loop, notes the colour it opened with and answers it.
    auto answer = [&owner](bool confirm, QColor pick, QColor* shown) {
        QTimer::singleShot(0, &owner, [&owner, confirm, pick, shown] {
            auto* open = qobject_cast<QColorDialog*>(QApplication::activeModalWidget());
            QVERIFY(open);
            QCOMPARE(open->windowModality(), Qt::WindowModal);
            QCOMPARE(open->parentWidget(), &owner);
            QCOMPARE(open->windowTitle(), QStringLiteral("Text Color"));
            QCOMPARE(open->objectName(), QStringLiteral("CommonDialog1"));
            *shown = open->currentColor();
            // The pick is set before a reject as well, to show that a colour merely highlighted is
            // not taken.
            open->setCurrentColor(pick);
            confirm ? open->accept() : open->reject();
        });
    };
    QColor shown;
    answer(true, QColor(0x12, 0x34, 0x56), &shown);
    QVERIFY(dialog->exec());
    QCOMPARE(shown, QColor(Qt::black));
    QCOMPARE(dialog->colour(), ColourValue::Rgb(0x12, 0x34, 0x56));

    answer(false, QColor(Qt::white), &shown);
    QVERIFY(!dialog->exec());
    // The dialog reopens on the colour confirmed last, and the rejected white leaves that colour
    // in place.
    QCOMPARE(shown, QColor(0x12, 0x34, 0x56));
    QCOMPARE(dialog->colour(), ColourValue::Rgb(0x12, 0x34, 0x56));
}

QTEST_MAIN(ColoursWindowTest)
#include "colours_window_test.moc"
