// Find in the pad: the field Ctrl+F opens over the pad, the searches that
// typing, Enter and F3 make, and Esc back to the pad.
#include "test_support.h"
#include "ui/pad_view.h"
#include "ui/qt_text.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace quill;

namespace
{

// "Needle" at 0 and 22, "needle" at 11.
constexpr char16_t kNeedles[] = u"Needle one needle two Needle three";

// A half-open range of UTF-16 units in the pad's text: {11, 17} is the second needle, with 17 the
// space after it.
struct Selection {
    std::size_t start;
    std::size_t end;
    bool operator==(const Selection&) const = default;
};

// QCOMPARE finds this by argument-dependent lookup, so it has to stand in Selection's own
// namespace. The string is allocated by QTest::toString, and QCOMPARE deletes it.
char* toString(const Selection& selection)
{
    return QTest::toString(QStringLiteral("[%1, %2)").arg(selection.start).arg(selection.end));
}

// The main window shown and active, the pad holding text with the caret
// at caret and the keyboard.
class Shown final
{
public:
    explicit Shown(TextView text, std::size_t caret = 0)
    {
        f.window().show();
        // press() sends keys to QApplication::focusWidget(), which is null while no window of the
        // program is active, so a test cannot go on without this.
        if (!QTest::qWaitForWindowActive(&f.window()))
            qFatal("the main window never became active");
        pad().setText(text);
        pad().model().setCaret(caret);
        pad().setFocus();
    }

    PadView& pad() const { return *f.window().pad(); }
    QLineEdit* field() const { return f.window().findChild<QLineEdit*>(QStringLiteral("Find")); }
    QWidget* bar() const { return f.window().findChild<QWidget*>(QStringLiteral("FindBar")); }
    QString status() const
    {
        return f.window().findChild<QLabel*>(QStringLiteral("FindStatus"))->text();
    }
    QCheckBox* matchCase() const
    {
        return f.window().findChild<QCheckBox*>(QStringLiteral("MatchCase"));
    }
    Selection selection() const
    {
        return {pad().model().selectionStart(), pad().model().selectionEnd()};
    }
    // A key where the user's key would go.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        // The focus is looked up at each press, so the same call reaches the pad before Ctrl+F,
        // the field after it, and the pad again after Esc.
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    void open() const { press(Qt::Key_F, Qt::ControlModifier); }

    MainWindowFixture f;
};

} // namespace

class FindBarTest final : public QObject
{
    Q_OBJECT

private slots:
    void ctrlFPutsTheKeyboardInFindOverThePad();
    void typingFindsFromTheCaretAndEnterAndF3GoRound();
    void escGivesTheKeyboardBackWithTheMatchSelected();
    void enterFindsTheFirstMatchAfterTheCaret();
    void f3WithTheFieldClosedRepeatsTheLastSearch();
    void matchCaseFindsOnlyTheSameCase();
    void aLongerNeedleKeepsToTheMatchWhileItMatches();
    void nothingFoundLeavesTheSelection();
    void aSearchThroughALongPadEndsAtItsMatch();
};

void FindBarTest::ctrlFPutsTheKeyboardInFindOverThePad()
{
    Shown s(kNeedles);
    const QRect padBefore = s.pad().geometry();
    // The bar is made, hidden, once the window's first frame is painted.
    QTRY_VERIFY(s.field());
    QVERIFY(!s.bar()->isVisible());
    s.open();
    QCOMPARE(QApplication::focusWidget(), s.field());
    QVERIFY(s.bar()->isVisible());
    // It stands over the pad, which keeps the size the window gives it.
    QCOMPARE(s.pad().geometry(), padBefore);
    QVERIFY(s.pad().geometry().contains(s.bar()->geometry()));
    // geometry() is in the parent's coordinates, so the two rectangles above can be compared only
    // because both widgets have the same parent.
    QCOMPARE(s.bar()->parentWidget(), s.pad().parentWidget());
    const QWidgetList siblings =
        s.pad().parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // Among siblings the later child is drawn on top, so the bar has to come after the pad.
    QVERIFY(siblings.indexOf(s.bar()) > siblings.indexOf(&s.pad()));
    // Its label names the field.
    QLabel* label = nullptr;
    for (QLabel* candidate : s.bar()->findChildren<QLabel*>())
        if (candidate->buddy() == s.field())
            label = candidate;
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Find:"));
    QCOMPARE(s.matchCase()->text(), QStringLiteral("Match case"));
    QVERIFY(!s.matchCase()->isChecked());
}

void FindBarTest::typingFindsFromTheCaretAndEnterAndF3GoRound()
{
    Shown s(kNeedles, 5);
    s.open();
    // From caret 5, "n" and "ne" first match inside "one" at 8; "nee" no longer does, and the
    // match moves on to 11.
    QTest::keyClicks(s.field(), QStringLiteral("needle"));
    QCOMPARE(s.selection(), (Selection{11, 17}));
    QCOMPARE(s.status(), QString());

    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Selection selected;
        bool wrapped;
    };
    // Each step starts from the selection the one before it left, beginning at {11, 17}, so the
    // order of the rows matters. Going on from 22 passes the end and wraps to 0; going back from 0
    // passes the start and wraps to 22. The step after a wrap expects an empty status again.
    const Step steps[] = {
        {Qt::Key_Return, Qt::NoModifier, {22, 28}, false},
        {Qt::Key_F3, Qt::NoModifier, {0, 6}, true},
        {Qt::Key_F3, Qt::NoModifier, {11, 17}, false},
        {Qt::Key_Enter, Qt::NoModifier, {22, 28}, false},
        {Qt::Key_F3, Qt::ShiftModifier, {11, 17}, false},
        {Qt::Key_Return, Qt::ShiftModifier, {0, 6}, false},
        {Qt::Key_F3, Qt::ShiftModifier, {22, 28}, true},
        {Qt::Key_F3, Qt::ShiftModifier, {11, 17}, false},
    };
    for (const Step& step : steps) {
        s.press(step.key, step.modifiers);
        QCOMPARE(s.selection(), step.selected);
        QCOMPARE(s.status(), step.wrapped ? QStringLiteral("Wrapped") : QString());
        QCOMPARE(QApplication::focusWidget(), s.field());
    }
    QCOMPARE(s.pad().text(), Text(kNeedles));
}

void FindBarTest::escGivesTheKeyboardBackWithTheMatchSelected()
{
    Text text;
    // 400 lines on each side keep the match out of sight from both ends of the text, so it is in
    // view only if the search scrolled to it. A filler line is 13 units, which puts the needle at
    // 400 * 13 + 4 = 5204.
    for (int i = 0; i < 400; ++i)
        text += u"filler line\r\n";
    text += u"the needle here\r\n";
    for (int i = 0; i < 400; ++i)
        text += u"filler line\r\n";
    Shown s(text);
    s.open();
    QTest::keyClicks(s.field(), QStringLiteral("needle"));
    s.press(Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), &s.pad());
    QVERIFY(!s.bar()->isVisible());
    const std::size_t at = text.find(u"needle");
    QCOMPARE(s.selection(), (Selection{at, at + 6}));
    QVERIFY(s.pad().viewport()->rect().contains(s.pad().characterRect(at)));
    QVERIFY(s.pad().viewport()->rect().contains(s.pad().caretRect()));
    // The keyboard is the pad's again: a key typed replaces the match.
    s.press(Qt::Key_X);
    QCOMPARE(s.pad().text().substr(at - 4, 10), Text(u"the x here"));
}

void FindBarTest::enterFindsTheFirstMatchAfterTheCaret()
{
    // The field keeps what was searched for; the caret moved since.
    Shown s(kNeedles);
    s.open();
    QTest::keyClicks(s.field(), QStringLiteral("needle"));
    s.press(Qt::Key_Escape);
    // Enter looks from the caret, not from the last match: from 1 it finds 11, from 12 it finds
    // 22, and from 22 the needle that begins right there, since a match at the caret counts.
    for (const auto& [caret, selected] : {std::pair{std::size_t{1}, Selection{11, 17}},
                                          std::pair{std::size_t{12}, Selection{22, 28}},
                                          std::pair{std::size_t{22}, Selection{22, 28}}}) {
        s.pad().model().setCaret(caret);
        s.open();
        QCOMPARE(s.field()->text(), QStringLiteral("needle"));
        s.press(Qt::Key_Return);
        QCOMPARE(s.selection(), selected);
        s.press(Qt::Key_Escape);
    }
}

void FindBarTest::f3WithTheFieldClosedRepeatsTheLastSearch()
{
    Shown s(kNeedles);
    // With nothing searched for yet, F3 opens the field.
    s.press(Qt::Key_F3);
    QCOMPARE(QApplication::focusWidget(), s.field());
    QTest::keyClicks(s.field(), QStringLiteral("NEEDLE"));
    QCOMPARE(s.selection(), (Selection{0, 6}));
    s.press(Qt::Key_Escape);

    // Each F3 goes on from the match the last one left, 0 to 11 to 22 and round to 0, with the bar
    // staying hidden. Shift+F3 then goes back from 0 round to 22.
    for (const Selection& selected : {Selection{11, 17}, Selection{22, 28}, Selection{0, 6}}) {
        s.press(Qt::Key_F3);
        QCOMPARE(s.selection(), selected);
        QCOMPARE(QApplication::focusWidget(), &s.pad());
        QVERIFY(!s.bar()->isVisible());
    }
    s.press(Qt::Key_F3, Qt::ShiftModifier);
    QCOMPARE(s.selection(), (Selection{22, 28}));
}

void FindBarTest::matchCaseFindsOnlyTheSameCase()
{
    Shown s(kNeedles);
    s.open();
    // A click on the box leaves the keyboard in the field.
    QTest::mouseClick(s.matchCase(), Qt::LeftButton, {}, QPoint(4, s.matchCase()->height() / 2));
    QVERIFY(s.matchCase()->isChecked());
    QCOMPARE(QApplication::focusWidget(), s.field());
    QTest::keyClicks(s.field(), QStringLiteral("needle"));
    QCOMPARE(s.selection(), (Selection{11, 17}));
    // With case matched there is only one "needle", so the search goes round and comes back to the
    // same match; the status is what tells this from doing nothing.
    s.press(Qt::Key_F3);
    QCOMPARE(s.selection(), (Selection{11, 17}));
    QCOMPARE(s.status(), QStringLiteral("Wrapped"));

    // Checking or unchecking the box searches again from the match's start.
    s.field()->setText(QStringLiteral("Needle"));
    // From 12 the next needle in either case is at 22. The search from 1 shows the case at work:
    // without it "needle" at 11 would match, with it "Needle" at 22 is the first.
    s.pad().model().setCaret(12);
    s.matchCase()->setChecked(false);
    QCOMPARE(s.selection(), (Selection{22, 28}));
    s.pad().model().setCaret(1);
    s.matchCase()->setChecked(true);
    QCOMPARE(s.selection(), (Selection{22, 28}));
}

void FindBarTest::aLongerNeedleKeepsToTheMatchWhileItMatches()
{
    Shown s(u"nee  needle  needles", 0);
    s.open();
    // One selection for each letter typed. "nee" fits at 0 up to the third letter, "need" moves
    // the match to 5, and only "needles" moves it on to 13.
    const Selection expected[] = {{0, 1}, {0, 2}, {0, 3}, {5, 9}, {5, 10}, {5, 11}, {13, 20}};
    const QString needle = QStringLiteral("needles");
    for (int i = 0; i < needle.size(); ++i) {
        QTest::keyClick(s.field(), needle[i].toLatin1());
        QCOMPARE(s.selection(), expected[i]);
    }
    // Taking characters off searches again from the match's start.
    s.press(Qt::Key_Backspace);
    // "needle" also stands at 5, but the search starts at 13 and so finds the first six letters
    // there.
    QCOMPARE(s.selection(), (Selection{13, 19}));
}

void FindBarTest::nothingFoundLeavesTheSelection()
{
    Shown s(kNeedles);
    s.pad().model().setSelection(4, 8);
    s.open();
    QTest::keyClicks(s.field(), QStringLiteral("zzz"));
    QCOMPARE(s.selection(), (Selection{4, 8}));
    QCOMPARE(s.status(), QStringLiteral("Not found"));
    s.field()->clear();
    QTest::keyClicks(s.field(), QStringLiteral("one"));
    // "one" starts at 7, inside the selection of 4 to 8 that the failed search left in place.
    QCOMPARE(s.selection(), (Selection{7, 10}));
    QCOMPARE(s.status(), QString());
}

void FindBarTest::aSearchThroughALongPadEndsAtItsMatch()
{
    // Far more than one slice's worth before the match.
    Text text(std::size_t{40} << 20, u'x');
    text += u"Needle";
    Shown s(text);
    s.open();
    QTest::keyClicks(s.field(), QStringLiteral("needle"));
    // The match is at 41,943,040, after 40 * 2^20 units of x. The search may still be running when
    // the last letter is typed, so the selection is polled while the event loop runs, where the
    // short texts above are compared at once.
    QTRY_COMPARE(s.selection(), (Selection{text.size() - 6, text.size()}));
    QCOMPARE(s.status(), QString());
}

QTEST_MAIN(FindBarTest)
#include "find_bar_test.moc"
