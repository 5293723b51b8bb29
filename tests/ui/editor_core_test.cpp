// The editor core on a view of a fixed size, without a widget: page moves
// and the autoscroll of a drag past the view's edge, from tables of cases.

#include "fake_view_host.h"
#include "ui/text_view/editor_core.h"
#include "ui/ui_fonts.h"

#include <cmath>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QTest>

using namespace quill;

namespace
{

// The view's rows: a page move scrolls by this many.
constexpr int kRows = 10;

struct Core {
    explicit Core(EditorMode mode) : advances(std::make_shared<CharAdvances>(PadFont()))
    {
        const int lineHeight = static_cast<int>(advances->lineHeight());
        host.size = QSize(300, 2 * kTextMargin + kRows * lineHeight + lineHeight / 2);
        core = std::make_unique<EditorCore>(host, text, mode, 5, 400);
        core->setFont(advances, PadFont());
    }
    std::size_t caretLine() const { return text.buffer().lineOf(text.caret()); }

    FakeViewHost host{QSize(300, 200)};
    EditableText text;
    std::shared_ptr<const CharAdvances> advances;
    std::unique_ptr<EditorCore> core;
};

// n lines of "line".
std::u16string Lines(int count)
{
    std::u16string text;
    for (int i = 0; i < count; ++i)
        text += i == 0 ? u"line" : u"\r\nline";
    return text;
}

} // namespace

class EditorCoreTest final : public QObject
{
    Q_OBJECT

private slots:
    void pageMovesKeepTheCaretsPlaceOnScreen_data();
    void pageMovesKeepTheCaretsPlaceOnScreen();
    void aDragPastTheEdgeScrollsSoonerTheFartherItGoes();
    void theSideRangeFollowsAHugeLineAsTheViewReachesItsEnd_data();
    void theSideRangeFollowsAHugeLineAsTheViewReachesItsEnd();
};

void EditorCoreTest::pageMovesKeepTheCaretsPlaceOnScreen_data()
{
    QTest::addColumn<EditorMode>("mode");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("caretLine");
    QTest::addColumn<QString>("moves"); // D for PageDown, U for PageUp
    QTest::addColumn<QList<int>>("caretLines");
    QTest::addColumn<QList<int>>("topLines");
    for (const EditorMode mode : {EditorMode::Pad, EditorMode::MultiLine}) {
        const QByteArray prefix = mode == EditorMode::Pad ? "pad: " : "field: ";
        const auto row = [&](const char* name) {
            return &(QTest::newRow(QByteArray(prefix).append(name).constData()) << mode);
        };
        // From the text's first row, whose margin a scrolled view has not, the
        // caret goes a row further than the view scrolls; back to it, a row less.
        *row("from the first line") << 500 << 0 << "DD" << QList<int>{kRows + 1, 2 * kRows + 1}
                                    << QList<int>{kRows, 2 * kRows};
        *row("from the third line")
            << 500 << 2 << "D" << QList<int>{kRows + 3} << QList<int>{kRows};
        *row("down and back up") << 500 << 0 << "DDUU"
                                 << QList<int>{kRows + 1, 2 * kRows + 1, kRows + 1, 0}
                                 << QList<int>{kRows, 2 * kRows, kRows, 0};
        // Where the view cannot scroll, the caret goes to the first or last line.
        *row("a text that fits") << 5 << 1 << "DU" << QList<int>{4, 0} << QList<int>{0, 0};
        *row("up on the first page") << 500 << 3 << "U" << QList<int>{0} << QList<int>{0};
        // Near the end the view scrolls as far as the text goes.
        *row("near the end") << 15 << 0 << "DD" << QList<int>{6, 14} << QList<int>{5, 5};
    }
}

void EditorCoreTest::pageMovesKeepTheCaretsPlaceOnScreen()
{
    QFETCH(EditorMode, mode);
    QFETCH(int, lines);
    QFETCH(int, caretLine);
    QFETCH(QString, moves);
    QFETCH(QList<int>, caretLines);
    QFETCH(QList<int>, topLines);
    Core f(mode);
    f.core->setText(Lines(lines));
    const TextBuffer& buffer = f.text.buffer();
    f.core->editor().select(buffer.lineStart(static_cast<std::size_t>(caretLine)),
                            buffer.lineStart(static_cast<std::size_t>(caretLine)));
    for (qsizetype i = 0; i < moves.size(); ++i) {
        const bool down = moves[i] == QLatin1Char('D');
        f.core->moveCaret(down ? TextEditor::Move::PageDown : TextEditor::Move::PageUp, false);
        QCOMPARE(static_cast<int>(f.caretLine()), caretLines[i]);
        QCOMPARE(
            static_cast<int>(f.core->rowAt(f.core->positionAt(QPoint(10, kTextMargin + 1))).line),
            topLines[i]);
    }
}

void EditorCoreTest::aDragPastTheEdgeScrollsSoonerTheFartherItGoes()
{
    Core f(EditorMode::Pad);
    f.core->setText(Lines(100));
    const int bottom = f.host.size.height();
    const std::size_t pressedAt = f.core->positionAt(QPoint(10, 10));
    f.core->pressed(QPoint(10, 10), false);
    // Inside the view nothing scrolls; past its edge the first step comes
    // after 100 ms, and then sooner the farther the mouse is.
    f.core->moved(QPoint(10, 20));
    QCOMPARE(f.host.timers.count(EditorTimer::AutoScroll), 0U);
    f.core->moved(QPoint(10, bottom + 2));
    QCOMPARE(f.host.timers[EditorTimer::AutoScroll], 100);
    const std::pair<int, int> kSteps[] = {{2, 100}, {20, 4900 / 400}, {70, 1}, {10, 49}};
    std::size_t caret = f.text.caret();
    for (const auto& [past, interval] : kSteps) {
        f.core->tick(EditorTimer::AutoScroll, QPoint(10, bottom + past));
        QCOMPARE(f.host.timers[EditorTimer::AutoScroll], interval);
        // Each step takes the selection on down the text.
        QVERIFY(f.text.caret() > caret);
        caret = f.text.caret();
    }
    f.core->released(QPoint(10, bottom + 10), true);
    QCOMPARE(f.host.timers.count(EditorTimer::AutoScroll), 0U);
    QCOMPARE(f.text.anchor(), pressedAt);
}

void EditorCoreTest::theSideRangeFollowsAHugeLineAsTheViewReachesItsEnd_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QChar>("rest");
    QTest::addColumn<bool>("givenWider");
    // A tab among its first units: the range it is given at once is wider
    // than the line.
    QTest::newRow("foretold too wide") << QStringLiteral("a\tb") << QChar(u'x') << true;
    // Narrow units first, wide ones after: the range given at once falls
    // short of the line's end.
    QTest::newRow("foretold too narrow") << QString(65536, QChar(u'i')) << QChar(u'W') << false;
}

void EditorCoreTest::theSideRangeFollowsAHugeLineAsTheViewReachesItsEnd()
{
    // A line of millions of units is given a width foretold from its start;
    // the bar dragged to its end shows the end of that width, where the view
    // measures the line, and the range comes to the line's own width.
    QFETCH(QString, start);
    QFETCH(QChar, rest);
    QFETCH(bool, givenWider);
    Core c(EditorMode::Pad);
    std::u16string huge = start.toStdU16String();
    huge.resize(5'000'000, rest.unicode());
    c.core->setText(huge);
    const int given = c.host.ranges[ScrollBar::Horizontal].maximum;
    LineGeometry measured(c.text.buffer(), *c.advances);
    const auto own = static_cast<int>(
        std::ceil(std::ceil(measured.lineWidth(0)) + kTextFrameWidth - c.host.size.width()));
    QCOMPARE(given > own, givenWider);
    QVERIFY(given != own);

    c.core->barMoved(ScrollBar::Horizontal, given);
    QImage image(c.host.size, QImage::Format_ARGB32);
    QPainter painter(&image);
    const QRect all(QPoint(0, 0), c.host.size);
    c.core->paint(painter, all, QRegion(all), QPalette(), SIZE_MAX);
    QCOMPARE(c.host.ranges[ScrollBar::Horizontal].maximum, own);
}

QTEST_MAIN(EditorCoreTest)
#include "editor_core_test.moc"
