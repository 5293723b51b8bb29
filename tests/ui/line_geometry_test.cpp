// The geometry a view keeps up to date edit by edit must be the geometry it
// would build from scratch for the same text: random edits on long lines, in
// each mode, and after each one every row and every x compared.

#include "core/text/editable_text.h"
#include "ui/text_view/char_advances.h"
#include "ui/text_view/line_geometry.h"

#include <algorithm>
#include <cmath>
#include <QGuiApplication>
#include <QTest>
#include <random>

using namespace quill;

namespace
{

// Feeds the incremental geometry each change, as a view does.
class Follower final : public TextListener
{
public:
    Follower(EditableText& text, LineGeometry& geometry) : text_(text), geometry_(geometry)
    {
        text_.addListener(this);
    }
    ~Follower() { text_.removeListener(this); }
    void textAboutToChange(const TextChange& change) override
    {
        geometry_.textAboutToChange(change);
    }
    void textChanged(const TextChange& change) override
    {
        geometry_.textChanged(change, lineCount_);
        lineCount_ = text_.buffer().lineCount();
    }
    void selectionChanged() override {}
    void caretRevealed() override {}

private:
    EditableText& text_;
    LineGeometry& geometry_;
    std::size_t lineCount_ = 1;
};

QString Describe(const Row& row)
{
    return QStringLiteral("line %1 [%2, %3)").arg(row.line).arg(row.start).arg(row.end);
}

// Every row of both, in order, and the x of a spread of positions.
void Compare(const LineGeometry& kept, const LineGeometry& fresh, const TextBuffer& buffer,
             std::mt19937& random)
{
    Row a = kept.firstRow(0);
    Row b = fresh.firstRow(0);
    for (;;) {
        QCOMPARE(Describe(a), Describe(b));
        for (int sample = 0; sample < 3; ++sample) {
            const std::size_t at =
                a.start + (a.end > a.start ? random() % (a.end - a.start + 1) : 0);
            QCOMPARE(kept.x(a, at), fresh.x(b, at));
            const double x = static_cast<double>(random() % 4000) / 3.0;
            QCOMPARE(kept.positionAt(a, x), fresh.positionAt(b, x));
        }
        QCOMPARE(Describe(kept.rowAt(a.start)), Describe(b));
        const bool moreA = kept.next(a);
        const bool moreB = fresh.next(b);
        QCOMPARE(moreA, moreB);
        if (!moreA)
            break;
    }
    for (std::size_t line = 0; line < buffer.lineCount(); ++line)
        QCOMPARE(kept.lineWidth(line), fresh.lineWidth(line));
    QCOMPARE(kept.widest(), fresh.widest());
}

} // namespace

class LineGeometryTest final : public QObject
{
    Q_OBJECT

private slots:
    void keptEqualsRebuilt_data();
    void keptEqualsRebuilt();
    void hugeLineForetoldThenMeasured();
    void hugeLineMeasuredAsUnitByUnit_data();
    void hugeLineMeasuredAsUnitByUnit();
};

void LineGeometryTest::keptEqualsRebuilt_data()
{
    QTest::addColumn<bool>("oneLine");
    QTest::addColumn<double>("wrapWidth");
    QTest::addColumn<bool>("tabs");
    QTest::newRow("no wrapping") << false << 0.0 << true;
    // Without tabs, edits of a long line shift the marks after them.
    QTest::newRow("no wrapping, no tabs") << false << 0.0 << false;
    QTest::newRow("wrapped narrow") << false << 90.0 << true;
    QTest::newRow("wrapped wide") << false << 600.0 << true;
    QTest::newRow("one line") << true << 0.0 << true;
    QTest::newRow("one line, no tabs") << true << 0.0 << false;
}

void LineGeometryTest::keptEqualsRebuilt()
{
    QFETCH(bool, oneLine);
    QFETCH(double, wrapWidth);
    QFETCH(bool, tabs);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    const CharAdvances advances(font);
    EditableText text;
    if (oneLine)
        text.keepOneLine();
    LineGeometry kept(text.buffer(), advances);
    kept.setWrapWidth(wrapWidth);
    kept.reset();
    Follower follower(text, kept);
    // Words and spaces, with the characters that take care: tabs, Thai
    // and CJK, punctuation that keeps to the word before, emoji sequences,
    // combining marks, surrogate pairs, right-to-left letters.
    const std::u16string pieces[] = {u"word",
                                     u" ",
                                     u"  ",
                                     u"\t",
                                     u"e\u0301",
                                     u"\U0001F600",
                                     u"\u05e9\u05dc",
                                     u"i",
                                     u"long-word",
                                     u" !",
                                     u"(",
                                     u"\u0e2a\u0e27\u0e31\u0e2a",
                                     u"\u4e2d",
                                     u"\U0001F468\u200D\U0001F469",
                                     u"\u0645\u0631\u062d\u0628\u0627",
                                     u"\u0915\u094d\u0937\u093f"};
    std::mt19937 random(18);
    for (int round = 0; round < 300; ++round) {
        const std::size_t size = text.size();
        const std::size_t position = size ? random() % (size + 1) : 0;
        if (random() % 20 == 0) {
            // Typing in one place, a unit at a time, long enough that the
            // stretch between two marks would grow past several of them.
            const char16_t typed[] = {u'a', u' ', u'\u05e9', u'e'};
            for (std::size_t i = 0; i < 700 && text.size() < 6000; ++i)
                text.replace(position + i, 0, std::u16string(1, typed[random() % 4]));
        } else if (random() % 3 == 0 && size > 0) {
            text.replace(position, std::min<std::size_t>(size - position, 1 + random() % 40), {});
        } else {
            std::u16string inserted;
            // Mostly a little, now and then a stretch that makes a line
            // long, up to 5,000 units; now and then a line break.
            const int count = random() % 10 == 0 ? 400 : 1 + static_cast<int>(random() % 4);
            for (int i = 0; i < count && text.size() + inserted.size() < 5000; ++i)
                for (;;) {
                    const std::u16string& piece =
                        random() % 200 == 0 ? u"\r\n" : pieces[random() % std::size(pieces)];
                    if (tabs || piece != u"\t") {
                        inserted += piece;
                        break;
                    }
                }
            text.replace(position, 0, inserted);
        }
        LineGeometry fresh(text.buffer(), advances);
        fresh.setWrapWidth(wrapWidth);
        fresh.reset();
        Compare(kept, fresh, text.buffer(), random);
        if (QTest::currentTestFailed()) {
            qWarning("after round %d", round);
            return;
        }
    }
}

void LineGeometryTest::hugeLineForetoldThenMeasured()
{
    // A line of millions of units counts towards the widest by a width its
    // start foretells, never less than its own; once measured to its end
    // it counts by its own, and an edit or its removal takes off what it
    // counted, however it was counted.
    const CharAdvances advances = CharAdvances::Fixed(7, 14);
    EditableText text;
    LineGeometry kept(text.buffer(), advances);
    Follower follower(text, kept);
    kept.reset();
    std::u16string huge = u"a\tb";
    huge.resize(5'000'000, u'x');
    text.replace(0, 0, huge);
    LineGeometry fresh(text.buffer(), advances);
    const double own = std::ceil(fresh.lineWidth(0));
    QVERIFY(kept.widest() >= own);
    QVERIFY(!kept.takeWidestCorrected());

    kept.x(kept.firstRow(0), text.size());
    QVERIFY(kept.takeWidestCorrected());
    QCOMPARE(kept.widest(), own);

    text.replace(text.size(), 0, u"yz");
    QVERIFY(kept.widest() >= own + 14);
    kept.x(kept.firstRow(0), text.size());
    QCOMPARE(kept.widest(), own + 14);

    text.replace(0, text.size(), u"ab\ncd e");
    QCOMPARE(kept.widest(), 28.0);
}

void LineGeometryTest::hugeLineMeasuredAsUnitByUnit_data()
{
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<bool>("warm");
    QTest::newRow("a font, characters not met before") << false << false;
    QTest::newRow("a font, every character met before") << false << true;
    QTest::newRow("fixed advances") << true << false;
}

void LineGeometryTest::hugeLineMeasuredAsUnitByUnit()
{
    // A line of megabytes is measured on all the cores as far as its
    // characters are known: every x in it is where adding the advances one
    // unit after another puts it, with the buffer's gap inside the line.
    QFETCH(bool, fixed);
    QFETCH(bool, warm);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    const CharAdvances advances = fixed ? CharAdvances::Fixed(7, 14) : CharAdvances(font);
    const std::u16string pieces[] = {u"word ",      u"\t",           u"e\u0301",
                                     u"\U0001F600", u"\u05e9\u05dc", u"\u4e2d",
                                     u"i",          u"\u0645\u0631", u"x"};
    std::mt19937 random(5);
    std::u16string huge;
    // Every kind of character at the start; after it, the ones whose
    // advances are kept, and one tab, whose advance never is.
    while (huge.size() < 200'000)
        huge += random() % 4 == 0 ? pieces[random() % std::size(pieces)] : u"abcdefgh";
    while (huge.size() < 5'000'000)
        huge += random() % 1000 == 0 ? u"\u05e9\u4e2dx" : u"abcdefgh";
    huge[3'500'000] = u'\t';
    EditableText text;
    text.replace(0, 0, huge);
    text.replace(2'500'000, 0, u"M"); // the gap stands in the middle of the line
    huge.insert(huge.begin() + 2'500'000, u'M');
    if (warm)
        LineGeometry(text.buffer(), advances).lineWidth(0);
    const LineGeometry geometry(text.buffer(), advances);
    const Row row = geometry.firstRow(0);
    std::vector<std::size_t> at{huge.size(), 1'048'576, 2'500'001, 4'999'999};
    for (int i = 0; i < 40; ++i)
        at.push_back(random() % huge.size());
    std::sort(at.begin(), at.end());
    // The end first, as a caret put there asks.
    const double end = geometry.x(row, huge.size());
    double x = 0;
    std::size_t offset = 0;
    for (const std::size_t wanted : at) {
        while (offset < wanted) {
            std::size_t units = 1;
            x += advances.advance(huge, offset, x, units);
            offset += units;
        }
        if (offset == wanted)
            QCOMPARE(geometry.x(row, wanted), x);
    }
    QCOMPARE(end, x);
    QCOMPARE(geometry.lineWidth(0), x);
}

QTEST_MAIN(LineGeometryTest)
#include "line_geometry_test.moc"
