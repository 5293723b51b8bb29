// What a view draws again after an edit or a caret move, planned without a
// window: the parts of a text box on a view of a fixed size that records
// each rectangle drawn again and each move of pixels.

#include "fake_view_host.h"
#include "ui/text_view/char_advances.h"
#include "ui/text_view/line_geometry.h"
#include "ui/text_view/repaint_plan.h"
#include "ui/text_view/row_renderer.h"
#include "ui/text_view/text_scroller.h"
#include "ui/ui_fonts.h"

#include <QGuiApplication>
#include <QTest>

using namespace quill;

namespace
{

constexpr QSize kViewSize(400, 120);

// The parts of a text box, told of each change in the order a box tells them.
struct View final : TextListener {
    explicit View(bool wraps)
        : advances(PadFont()), geometry(text.buffer(), advances), renderer(text, host, offset),
          scroller(host, text.buffer(), renderer, offset,
                   wraps ? TextScroller::Scrolling::Rows : TextScroller::Scrolling::Bars),
          plan(host, text, renderer, scroller)
    {
        if (wraps)
            geometry.setWrapWidth(kViewSize.width() - kTextFrameWidth);
        renderer.setLayout(geometry, advances, PadFont());
        scroller.setGeometry(geometry);
        plan.setGeometry(geometry);
        text.addListener(this);
    }
    ~View() { text.removeListener(this); }
    void textAboutToChange(const TextChange& change) override
    {
        plan.textAboutToChange(change);
        geometry.textAboutToChange(change);
    }
    void textChanged(const TextChange& change) override
    {
        const std::size_t before = lines;
        geometry.textChanged(change, lines);
        lines = text.buffer().lineCount();
        renderer.textChanged(text.buffer().lineOf(change.position),
                             text.buffer().lineOf(change.position + change.inserted),
                             lines != before);
        scroller.textChanged(change);
        scroller.updateBars();
        host.invalidated.clear();
        plan.textChanged(change, before);
        editDrawn = host.invalidated;
    }
    void selectionChanged() override
    {
        const Row row = geometry.rowAt(text.caret());
        plan.selectionChanged(QRect(static_cast<int>(renderer.caretX(row, text.caret())),
                                    scroller.rowY(row), kCaretWidth, renderer.lineHeight()));
    }
    void caretRevealed() override {}

    // The rows of the view that a rectangle spans, as "rows 1-1", and
    // whether it is as wide as the view, or is the view.
    QString describe(const QRect& area) const
    {
        const std::size_t first = scroller.rowAtY(area.top()).line;
        const std::size_t last = scroller.rowAtY(area.bottom()).line;
        if (area == QRect(QPoint(0, 0), kViewSize))
            return QStringLiteral("the view");
        const QString width = area.left() <= 0 && area.right() >= kViewSize.width() - 1
                                  ? QStringLiteral("whole")
                                  : QStringLiteral("part");
        return QStringLiteral("%1 of rows %2-%3").arg(width).arg(first).arg(last);
    }

    FakeViewHost host{kViewSize};
    EditableText text;
    CharAdvances advances;
    LineGeometry geometry;
    ViewOffset offset;
    RowRenderer renderer;
    TextScroller scroller;
    RepaintPlan plan;
    std::size_t lines = 1;
    // What the last edit drew again, the caret's moves aside.
    std::vector<QRect> editDrawn;
};

} // namespace

class RepaintPlanTest final : public QObject
{
    Q_OBJECT

private slots:
    void editsDrawWhatTheyTouch_data();
    void editsDrawWhatTheyTouch();
    void caretMovesDrawTheirOldAndNewPlaces_data();
    void caretMovesDrawTheirOldAndNewPlaces();
};

void RepaintPlanTest::editsDrawWhatTheyTouch_data()
{
    QTest::addColumn<bool>("wraps");
    QTest::addColumn<bool>("selected"); // the units replaced were selected
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QStringList>("drawn");
    // Which way the pixels after the edit move: 1 right, -1 left, 0 not at all.
    QTest::addColumn<int>("shift");
    // The text: "abcdef" / "ghijkl" / "mnopqr", each of its lines a row. An
    // edit within a row moves what follows it and draws itself alone.
    QTest::newRow("a letter typed")
        << false << false << 8 << 0 << "x" << QStringList{"part of rows 1-1"} << 1;
    QTest::newRow("a letter deleted")
        << false << false << 8 << 1 << "" << QStringList{"part of rows 1-1"} << -1;
    QTest::newRow("a letter typed at the row's end")
        << false << false << 14 << 0 << "x" << QStringList{"part of rows 1-1"} << 1;
    QTest::newRow("a letter typed over the same letter")
        << false << false << 8 << 1 << "g" << QStringList{"part of rows 1-1"} << 0;
    QTest::newRow("a tab typed") << false << false << 8 << 0 << "\t"
                                 << QStringList{"whole of rows 1-1"} << 0;
    // A selection replaced has its highlight to draw over: the whole row.
    QTest::newRow("a selected letter deleted")
        << false << true << 8 << 1 << "" << QStringList{"whole of rows 1-1"} << 0;
    // Rows that come or go, or move in a wrapping view, draw the whole view.
    QTest::newRow("a line break typed") << false << false << 8 << 0 << "\r\n"
                                        << QStringList{"the view"} << 0;
    QTest::newRow("lines joined") << false << false << 6 << 2 << "" << QStringList{"the view"} << 0;
    QTest::newRow("an edit in wrapped rows")
        << true << false << 8 << 0 << "x" << QStringList{"the view"} << 0;
}

void RepaintPlanTest::editsDrawWhatTheyTouch()
{
    QFETCH(bool, wraps);
    QFETCH(bool, selected);
    QFETCH(int, position);
    QFETCH(int, count);
    QFETCH(QString, inserted);
    QFETCH(QStringList, drawn);
    QFETCH(int, shift);
    View view(wraps);
    view.text.setText(u"abcdef\r\nghijkl\r\nmnopqr");
    view.scroller.updateBars();
    const auto from = static_cast<std::size_t>(position);
    const auto units = static_cast<std::size_t>(count);
    view.text.setSelection(from, selected ? from + units : from);
    view.text.replace(from, units, inserted.toStdU16String(), EditKind::Typing);
    QStringList shown;
    for (const QRect& area : view.editDrawn)
        shown << view.describe(area);
    QCOMPARE(shown, drawn);
    const int moved = view.host.scrolled.empty() ? 0 : (view.host.scrolled.front().dx > 0 ? 1 : -1);
    QCOMPARE(moved, shift);
}

void RepaintPlanTest::caretMovesDrawTheirOldAndNewPlaces_data()
{
    QTest::addColumn<bool>("wraps");
    QTest::addColumn<int>("anchor");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QStringList>("drawn");
    // The caret was drawn at 1, in row 0. A move draws where it was and
    // where it goes; a selection, or a wrapping view, draws the view.
    QTest::newRow("along the row")
        << false << 3 << 3 << QStringList{"part of rows 0-0", "part of rows 0-0"};
    QTest::newRow("to the next row")
        << false << 9 << 9 << QStringList{"part of rows 0-0", "part of rows 1-1"};
    QTest::newRow("a selection made") << false << 1 << 4 << QStringList{"the view"};
    QTest::newRow("in wrapped rows") << true << 9 << 9 << QStringList{"the view"};
}

void RepaintPlanTest::caretMovesDrawTheirOldAndNewPlaces()
{
    QFETCH(bool, wraps);
    QFETCH(int, anchor);
    QFETCH(int, caret);
    QFETCH(QStringList, drawn);
    View view(wraps);
    view.text.setText(u"abcdef\r\nghijkl\r\nmnopqr");
    view.scroller.updateBars();
    view.text.setSelection(1, 1);
    const Row first = view.geometry.rowAt(1);
    view.plan.caretDrawn(QRect(static_cast<int>(view.renderer.caretX(first, 1)),
                               view.scroller.rowY(first), kCaretWidth, view.renderer.lineHeight()));
    view.host.invalidated.clear();
    view.text.setSelection(static_cast<std::size_t>(anchor), static_cast<std::size_t>(caret));
    QStringList shown;
    for (const QRect& area : view.host.invalidated)
        shown << view.describe(area);
    QCOMPARE(shown, drawn);
}

QTEST_MAIN(RepaintPlanTest)
#include "repaint_plan_test.moc"
