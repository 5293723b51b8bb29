// The pad's own additions to its text box: the context menu's entries that
// copy the last block, and the zoom.
#include "core/vb/packet_coding.h"
#include "test_support.h"
#include "ui/pad_view.h"
#include "ui/qt_text.h"
#include "ui/text_view/char_advances.h"
#include "ui/ui_fonts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QRandomGenerator>
#include <QRawFont>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

using namespace quill;

namespace
{

// The pad's context menu as the right mouse button opens it.
QMenu* OpenContextMenu(PadView& pad)
{
    // The event carries the same point twice, in the viewport's coordinates and on the screen.
    // sendEvent returns only once the pad has handled it, so the menu must already be up by then;
    // a handler that blocked until the menu closed would hang the test here.
    const QPoint at = pad.viewport()->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, pad.viewport()->mapToGlobal(at));
    QApplication::sendEvent(pad.viewport(), &event);
    // Null when no popup is open or the popup isn't a QMenu, so callers verify the result before
    // they dereference it.
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// The captions of a menu's entries, separators as "-".
QStringList Entries(const QMenu& menu)
{
    QStringList names;
    for (const QAction* action : menu.actions())
        names << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return names;
}

QAction* Entry(const QMenu& menu, const char* name)
{
    // Matches the action's object name, not its caption, so a reworded caption doesn't break the
    // lookup. Null when no such entry exists.
    return menu.findChild<QAction*>(QLatin1String(name));
}

// Chooses an entry and closes the menu, as a click on it does.
void Choose(QMenu& menu, const char* name)
{
    QAction* action = Entry(menu, name);
    // A failed QVERIFY returns from this helper only; the calling test is marked as failed but
    // goes on to its next line.
    QVERIFY(action);
    // The action is looked up before the menu closes and triggered after, so close() must not
    // destroy the menu's actions at once. Deletion deferred to the event loop does no harm.
    menu.close();
    action->trigger();
}

// Takes the raw bytes rather than the clipboard's text(), so that line ends and the UTF-8 encoding
// are part of what the tests compare.
QByteArray ClipboardBytes()
{
    return QGuiApplication::clipboard()->mimeData()->data(QStringLiteral("text/plain"));
}

// A Hex To vb Code field of count random bytes, each as two hex digits and
// a space.
Text RandomHexField(int count)
{
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    QRandomGenerator random(31);
    QString field;
    for (int i = 0; i < count; ++i)
        field += QStringLiteral("%1 ").arg(random.bounded(256), 2, 16, QLatin1Char('0'));
    // The digits come out in lower case and are raised here: the value 10 is appended as "0a " and
    // ends up as "0A ".
    return ToText(field.toUpper());
}

// Visual Basic statements read back: the links they add to HData in order,
// and the physical lines of each statement. Out of form fails the test.
struct Statements {
    // Trimmed, without the operators between them, so they compare directly with the pieces of the
    // original chain.
    QStringList links;
    QList<int> linesPerStatement;
    // Counts the indent or "HData" opening and the continuation mark, but not the CR LF.
    int longestLineBytes = 0;
};

// Walks the physical lines with one bit of state: whether the line before ended in a continuation
// mark. The lines "HData = A + B + _" and "    C" give the links A, B, C and one statement of two
// lines.
Statements ReadStatements(const QByteArray& bytes)
{
    Statements read;
    // QVERIFY returns without a value, which this function can't do, so the checks run in a
    // lambda. After a failure the caller still receives whatever was read up to that point.
    [&] {
        QVERIFY(bytes.endsWith("\r\n"));
        bool continued = false;
        QList<QByteArray> lines = bytes.split('\n');
        lines.removeLast(); // after the last line's CR LF
        for (QByteArray line : lines) {
            QVERIFY2(line.endsWith('\r'), line.left(40).constData());
            line.chop(1);
            read.longestLineBytes = std::max(read.longestLineBytes, int(line.size()));
            // A continuation is indented by four spaces, the first statement assigns HData, and
            // each later one adds to it. A later statement that assigned afresh would drop the
            // links before it, so it fails here.
            const QByteArray start = continued                        ? QByteArray("    ")
                                     : read.linesPerStatement.empty() ? QByteArray("HData = ")
                                                                      : "HData = HData + ";
            QVERIFY2(line.startsWith(start), line.left(40).constData());
            if (!continued)
                read.linesPerStatement.append(0);
            // The list can't be empty here: the first line is never a continuation, so it has just
            // appended a count.
            ++read.linesPerStatement.back();
            line.remove(0, start.size());
            // The mark goes before the split below, which would otherwise take its plus sign for
            // an operator and "_" for a link.
            continued = line.endsWith(" + _");
            if (continued)
                line.chop(4);
            for (const QByteArray& link : line.split('+'))
                read.links << QString::fromLatin1(link.trimmed());
        }
        // The last line must not promise another one.
        QVERIFY(!continued);
    }();
    return read;
}

// What a widget is asked to paint, from when it is made.
class PaintedRegion final : public QObject
{
public:
    // Filtering starts here, so paints before construction aren't counted. Qt drops the filter
    // when this object is destroyed, which lets a test make a fresh one for each measurement while
    // the widget lives on.
    explicit PaintedRegion(QWidget& widget) { widget.installEventFilter(this); }
    QRegion region;

    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            region += static_cast<QPaintEvent*>(event)->region();
        // False passes the event on, so the widget still paints.
        return false;
    }
};

} // namespace

// Qt Test runs the private slots in the order they are declared, and calls
// copyLastBlockCopiesItExactly once for each row its _data slot adds. Each test makes its own
// MainWindowFixture, but they share the application's clipboard.
class PadViewTest final : public QObject
{
    Q_OBJECT

private slots:
    void lastBlockEntriesFollowTheStandardOnes();
    void copyLastBlockCopiesItExactly_data();
    void copyLastBlockCopiesItExactly();
    void copyForVbSplitsALongChainWithinVbsLimits();
    void zoomKeysStepByWholePointsAndResetToThePadsSize();
    void ctrlWheelZoomsAndPlainWheelScrolls();
    void zoomStopsAtItsLimits();
    void everyZoomAdvancesByWholePixels();
    void aKeyAtEveryZoomPaintsAStripThatShowsWhatAFullPaintShows();
};

void PadViewTest::lastBlockEntriesFollowTheStandardOnes()
{
    MainWindowFixture f;
    f.window().show();
    PadView& pad = *f.window().pad();
    std::unique_ptr<QMenu> standard(pad.createStandardContextMenu());
    QMenu* menu = OpenContextMenu(pad);
    QVERIFY(menu);
    const QStringList ours{QStringLiteral("-"), QStringLiteral("Copy Last Block"),
                           QStringLiteral("Copy Last Block For VB")};
    // Comparing with a freshly made standard menu, not a fixed list, keeps the test independent of
    // which standard entries there are and how they are worded.
    QCOMPARE(Entries(*menu), Entries(*standard) + ours);
    menu->close();
}

// A block starts after the last blank line, or at the pad's start if there is none. lastBlock is
// the exact text to be copied; chain says whether the VB entry is enabled, which needs a heading
// and a chain with nothing after it, not even a line break.
void PadViewTest::copyLastBlockCopiesItExactly_data()
{
    QTest::addColumn<QString>("padText");
    QTest::addColumn<QString>("lastBlock");
    QTest::addColumn<bool>("chain");
    const QString hex = QStringLiteral("Hex To vb Code:\r\nChr(&H41) + Chr(&H0D) + Chr(&H0A)");
    const QString text = QStringLiteral("Text To vb Code:\r\nChr(-24) + Chr(65)");
    QTest::newRow("Hex chain after another block")
        << QStringLiteral("\r\n\r\nfirst\r\n\r\n") + hex << hex << true;
    QTest::newRow("Text chain") << QStringLiteral("\r\n\r\n") + text << text << true;
    QTest::newRow("chain with a line typed after it")
        << QStringLiteral("\r\n\r\n") + hex + QStringLiteral("\r\nmore")
        << hex + QStringLiteral("\r\nmore") << false;
    QTest::newRow("chain with a line break after it")
        << QStringLiteral("\r\n\r\n") + hex + QStringLiteral("\r\n") << hex + QStringLiteral("\r\n")
        << false;
    // The accented letter takes two bytes in UTF-8, so this row also checks the encoding.
    QTest::newRow("no blank line: the whole pad")
        << QStringLiteral("typed\r\nlines\r\n\t\x00e9\r\n")
        << QStringLiteral("typed\r\nlines\r\n\t\x00e9\r\n") << false;
    QTest::newRow("whole pad a chain") << hex << hex << true;
    // Nothing follows the last blank line, so the block is empty although a chain stands before
    // it.
    QTest::newRow("ends in a blank line")
        << QStringLiteral("\r\n\r\n") + hex + QStringLiteral("\r\n\r\n") << QString() << false;
    QTest::newRow("heading alone") << QStringLiteral("\r\n\r\nHex To vb Code:\r\n")
                                   << QStringLiteral("Hex To vb Code:\r\n") << false;
    QTest::newRow("empty pad") << QString() << QString() << false;
}

void PadViewTest::copyLastBlockCopiesItExactly()
{
    QFETCH(QString, padText);
    QFETCH(QString, lastBlock);
    QFETCH(bool, chain);
    MainWindowFixture f;
    f.window().show();
    PadView& pad = *f.window().pad();
    pad.setText(ToText(padText));
    // Known contents beforehand show that the entry really wrote: for rows with an empty block, a
    // copy that did nothing would leave "before" there.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    QMenu* menu = OpenContextMenu(pad);
    QVERIFY(menu);
    QVERIFY(Entry(*menu, "copyLastBlock")->isEnabled());
    QCOMPARE(Entry(*menu, "copyLastBlockForVb")->isEnabled(), chain);
    Choose(*menu, "copyLastBlock");
    QCOMPARE(ClipboardBytes(), lastBlock.toUtf8());
    // Copying must leave the pad's text as it was.
    QCOMPARE(pad.text(), ToText(padText));
}

void PadViewTest::copyForVbSplitsALongChainWithinVbsLimits()
{
    MainWindowFixture f;
    f.window().show();
    PadView& pad = *f.window().pad();
    const Text block = HexToVbCode(RandomHexField(3000)).block;
    pad.padModel().AppendBlock(u"an earlier block");
    pad.padModel().AppendBlock(block);
    // Drops the heading, keeping all that follows the first line break.
    const QString chain = ToQString(block).section(QStringLiteral("\r\n"), 1);
    const QStringList links = chain.split(QStringLiteral(" + "));
    QCOMPARE(links.size(), 3000);

    QMenu* menu = OpenContextMenu(pad);
    QVERIFY(menu);
    QVERIFY(Entry(*menu, "copyLastBlockForVb")->isEnabled());
    Choose(*menu, "copyLastBlockForVb");
    const Statements read = ReadStatements(ClipboardBytes());
    // A link such as "Chr(&H41)" takes 12 characters with its " + ", so 3000 need about 36000,
    // while one statement holds at most 25 * 1023 = 25575. Hence at least two statements. Three at
    // most means 75 lines at most, an average of 40 links or more on each, so the lines must be
    // reasonably full.
    QVERIFY2(read.linesPerStatement.size() >= 2 && read.linesPerStatement.size() <= 3,
             qPrintable(QString::number(read.linesPerStatement.size())));
    QVERIFY(read.longestLineBytes <= 1023);
    for (int lines : read.linesPerStatement)
        QVERIFY(lines <= 25);
    // Equal lists mean that no link was lost, doubled or moved where lines and statements were
    // split.
    QCOMPARE(read.links, links);
}

void PadViewTest::zoomKeysStepByWholePointsAndResetToThePadsSize()
{
    MainWindowFixture f;
    f.window().show();
    // Qt's shortcuts work only in the active window, so the key presses wait for it.
    QVERIFY(QTest::qWaitForWindowActive(&f.window()));
    PadView& pad = *f.window().pad();
    pad.setText(u"Zoomed text\r\nsecond line");
    const qreal own = PadFont().pointSizeF();
    const int ownHeight = pad.characterRect(0).height();
    QCOMPARE(pad.font().pointSizeF(), own);

    struct Press {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        qreal points;
    };
    // The reset is tried from above and from below the pad's size. Every press must change the
    // size, because the loop accepts only a strictly taller or strictly shorter row.
    const Press presses[] = {
        {Qt::Key_Plus, Qt::ControlModifier, own + 1}, {Qt::Key_Equal, Qt::ControlModifier, own + 2},
        {Qt::Key_Plus, Qt::ControlModifier, own + 3}, {Qt::Key_Minus, Qt::ControlModifier, own + 2},
        {Qt::Key_0, Qt::ControlModifier, own},        {Qt::Key_Minus, Qt::ControlModifier, own - 1},
        {Qt::Key_0, Qt::ControlModifier, own},
    };
    int lastHeight = ownHeight;
    qreal lastPoints = own;
    for (const Press& press : presses) {
        QTest::keyClick(&pad, press.key, press.modifiers);
        QCOMPARE(pad.font().pointSizeF(), press.points);
        const int height = pad.characterRect(0).height();
        if (press.points > lastPoints)
            QVERIFY(height > lastHeight);
        else
            QVERIFY(height < lastHeight);
        lastHeight = height;
        lastPoints = press.points;
    }
    QCOMPARE(pad.characterRect(0).height(), ownHeight);
    // Compares the whole font, so a reset that restored the size but altered another attribute
    // fails.
    QCOMPARE(pad.font(), PadFont());
    QCOMPARE(pad.text(), Text(u"Zoomed text\r\nsecond line"));
}

void PadViewTest::ctrlWheelZoomsAndPlainWheelScrolls()
{
    MainWindowFixture f;
    f.window().show();
    PadView& pad = *f.window().pad();
    Text lines;
    // Enough lines to overflow the view; otherwise the scroll bar would have no range and the last
    // check couldn't pass.
    for (int i = 0; i < 500; ++i)
        lines += u"line\r\n";
    pad.setText(lines);
    const qreal own = PadFont().pointSizeF();
    // The delta is an angle, where 120 is one notch of an ordinary wheel. The pixel delta stays
    // empty.
    auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
        const QPointF at = pad.viewport()->rect().center();
        QWheelEvent event(at, pad.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(pad.viewport(), &event);
    };
    wheel(120, Qt::ControlModifier);
    QCOMPARE(pad.font().pointSizeF(), own + 1);
    // A fine wheel zooms once its turns add up to a notch.
    wheel(60, Qt::ControlModifier);
    QCOMPARE(pad.font().pointSizeF(), own + 1);
    wheel(60, Qt::ControlModifier);
    QCOMPARE(pad.font().pointSizeF(), own + 2);
    // Three notches back in one event, from own + 2 to own - 1.
    wheel(-360, Qt::ControlModifier);
    QCOMPARE(pad.font().pointSizeF(), own - 1);
    // The three downward notches with Ctrl held would have moved this, had they scrolled as well
    // as zoomed.
    QCOMPARE(pad.verticalScrollBar()->value(), 0);
    wheel(-120, Qt::NoModifier);
    QCOMPARE(pad.font().pointSizeF(), own - 1);
    QVERIFY(pad.verticalScrollBar()->value() > 0);
}

void PadViewTest::zoomStopsAtItsLimits()
{
    MainWindowFixture f;
    f.window().show();
    PadView& pad = *f.window().pad();
    const qreal own = PadFont().pointSizeF();
    pad.zoom(100);
    // Steps are whole points from the pad's own size, so the limit itself may not be reached: with
    // an own size of 10.5 and a limit of 20, the floor of 9.5 gives 9 steps and 19.5 points.
    QCOMPARE(pad.font().pointSizeF(), own + std::floor(PadZoom::kLargestPoints - own));
    // Starts from the largest size, so 100 steps reach the smallest only while the whole range is
    // no wider than that.
    pad.zoom(-100);
    QCOMPARE(pad.font().pointSizeF(), own - std::floor(own - PadZoom::kSmallestPoints));
    pad.resetZoom();
    QCOMPARE(pad.font().pointSizeF(), own);
}

void PadViewTest::everyZoomAdvancesByWholePixels()
{
    // The pad moves the pixels after a typed key, rather than drawing its
    // row again, only where its glyphs advance by whole pixels: so at every
    // size the zoom reaches, as at the pad's own.
    MainWindowFixture f;
    PadView& pad = *f.window().pad();
    pad.zoom(-100);
    int sizes = 0;
    // Ends when zoom(1) leaves the step count unchanged, which happens at the largest size after
    // that size has been checked. INT_MIN lets the first pass run.
    for (int before = INT_MIN; pad.zoomSteps() != before; pad.zoom(1)) {
        before = pad.zoomSteps();
        const CharAdvances advances(pad.font());
        // The printable ASCII characters, from the space to the tilde.
        for (char16_t unit = 0x20; unit < 0x7F; ++unit) {
            std::size_t units = 0;
            const double advance = advances.advance(TextView(&unit, 1), 0, 0, units);
            QVERIFY2(advance == std::round(advance), qPrintable(QStringLiteral("%1 pt, %2: %3")
                                                                    .arg(pad.font().pointSizeF())
                                                                    .arg(QChar(unit))
                                                                    .arg(advance)));
        }
        ++sizes;
    }
    // From the smallest size to the largest, one point at a time.
    const qreal own = PadFont().pointSizeF();
    // Guards against a loop that ended early. With sizes from 6 to 12 and an own size of 10 this
    // is 4 + 2 + 1 = 7, the one being the own size.
    QCOMPARE(sizes, int(std::floor(own - PadZoom::kSmallestPoints) +
                        std::floor(PadZoom::kLargestPoints - own)) +
                        1);
}

// Whether every glyph of the text keeps its ink within its row, which a row
// needs for a key typed in it to move its pixels rather than draw it again.
bool InkStaysInRows(const QFont& font, const QString& text)
{
    const QRawFont raw = QRawFont::fromFont(font);
    const CharAdvances advances(font);
    for (const quint32 glyph : raw.glyphIndexesForString(text)) {
        const QRectF ink = raw.boundingRect(glyph);
        // Glyph rectangles are measured from the baseline with y growing downwards, so ink above
        // it has a negative top. With an ascent of 12 and a line height of 15, ink may reach 12 up
        // and 3 down.
        if (-ink.top() > advances.ascent() ||
            ink.bottom() > advances.lineHeight() - advances.ascent())
            return false;
    }
    return true;
}

void PadViewTest::aKeyAtEveryZoomPaintsAStripThatShowsWhatAFullPaintShows()
{
    // A key typed in a row moves the pixels after it and draws only itself,
    // a strip a few glyphs wide, at every size the zoom reaches; and the
    // window then shows what drawing the whole view again shows.
    QApplication::setCursorFlashTime(0); // a caret that stays on
    MainWindowFixture f;
    f.window().show();
    // The pictures are grabbed from the screen, so the window has to be on it first.
    QVERIFY(QTest::qWaitForWindowExposed(&f.window()));
    PadView& pad = *f.window().pad();
    const QString lines[] = {QStringLiteral("plain text in the pad, with $ and j and Q"),
                             QStringLiteral("the line below"), QStringLiteral("last")};
    pad.setText(
        ToText(QStringList(std::begin(lines), std::end(lines)).join(QStringLiteral("\r\n"))));
    pad.setFocus();
    QWidget& view = *pad.viewport();
    // Grabs the window as displayed and cuts out the viewport, rather than rendering the widget,
    // which would paint it anew and hide stale pixels.
    const auto shown = [&] {
        const QPoint at = view.mapTo(&f.window(), QPoint());
        return f.window()
            .screen()
            ->grabWindow(f.window().winId())
            .toImage()
            .copy(QRect(at, view.size()));
    };
    pad.zoom(-100);
    for (int before = INT_MIN; pad.zoomSteps() != before; pad.zoom(1)) {
        before = pad.zoomSteps();
        // Position 6 is just after "plain ", so text follows the caret and has to move. The typed
        // letters stay from round to round, each new one going in before the earlier ones.
        pad.model().setCaret(6);
        // Lets the paints caused by the zoom and the caret finish before recording starts; they
        // would widen the measured region.
        QApplication::processEvents();
        PaintedRegion painted(view);
        QTest::keyClick(&pad, Qt::Key_W);
        QApplication::processEvents();
        const QString size = QStringLiteral("%1 pt").arg(pad.font().pointSizeF());
        const int em = QFontMetrics(pad.font()).height();
        QVERIFY2(!painted.region.isEmpty(), qPrintable(size));
        // Where a face's ink reaches over its rows at this size (some of
        // DejaVu Sans's glyphs do at a few sizes), the row is drawn again.
        const bool moves = InkStaysInRows(pad.font(), lines[0] + lines[1] + QLatin1Char('w'));
        // A size at which ink leaves its row is excused from the narrow strip only; the comparison
        // of pictures below still applies to it.
        QVERIFY2(!moves || painted.region.boundingRect().width() < 4 * em,
                 qPrintable(size + QStringLiteral(": painted %1 pixels wide")
                                       .arg(painted.region.boundingRect().width())));
        // Must be grabbed before the repaint, which draws the whole view at once and would wipe
        // out any trace of a wrongly moved strip.
        const QImage drawn = shown();
        view.repaint();
        QVERIFY2(drawn == shown(), qPrintable(size));
    }
}

// Supplies a main() with the QApplication that widgets need. The moc include after it is required
// because a Q_OBJECT class is declared in a source file.
QTEST_MAIN(PadViewTest)
#include "pad_view_test.moc"
