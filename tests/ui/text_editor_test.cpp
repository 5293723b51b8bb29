// The editing commands without a widget: a TextEditor on a text laid out by
// a LineGeometry, as a text box holds them.

#include "geometry_follower.h"
#include "ui/text_view/char_advances.h"
#include "ui/text_view/line_geometry.h"
#include "ui/text_view/qt_text_boundaries.h"
#include "ui/text_view/text_editor.h"

#include <QGuiApplication>
#include <QTest>

using namespace quill;

namespace
{

// A text with its geometry kept up to date and an editor on both.
struct EditorFixture final {
    explicit EditorFixture(bool singleLine = false)
        : advances(QFont(QStringLiteral("DejaVu Sans"))), geometry(text.buffer(), advances),
          editor(text, boundaries, singleLine)
    {
        if (singleLine)
            text.keepOneLine();
        editor.setGeometry(geometry);
    }

    EditableText text;
    CharAdvances advances;
    LineGeometry geometry;
    QtTextBoundaries boundaries;
    TextEditor editor;
    GeometryFollower follower{text, geometry};
};

QString Shown(const EditableText& text)
{
    return QStringLiteral("%1 [%2,%3]")
        .arg(QString::fromStdU16String(text.text()))
        .arg(text.anchor())
        .arg(text.caret());
}

} // namespace

class TextEditorTest final : public QObject
{
    Q_OBJECT

private slots:
    void aMoveByDragAndDropIsOneUndoStep();
    void inputMethodCommitReplacesAroundTheCaret();
    void pageMovesGoAsFarAsTheTextGoes();
};

void TextEditorTest::aMoveByDragAndDropIsOneUndoStep()
{
    EditorFixture f;
    f.text.setText(u"one two three");
    f.editor.select(4, 8); // "two "
    // Dropped on itself, a move changes nothing.
    QVERIFY(!f.editor.drop(6, u"two ", true));
    QCOMPARE(Shown(f.text), QStringLiteral("one two three [4,8]"));
    // Dropped after "three": out here, in there, selected.
    QVERIFY(f.editor.drop(13, u"two ", true));
    QCOMPARE(Shown(f.text), QStringLiteral("one threetwo  [9,13]"));
    // One undo puts it all back; one redo moves it again.
    f.editor.undo();
    QCOMPARE(QString::fromStdU16String(f.text.text()), QStringLiteral("one two three"));
    QVERIFY(!f.text.canUndo());
    f.editor.redo();
    QCOMPARE(QString::fromStdU16String(f.text.text()), QStringLiteral("one threetwo "));
    // A copy from elsewhere takes nothing out, and its line breaks become CR LF.
    QVERIFY(f.editor.drop(0, u"a\nb", false));
    QCOMPARE(QString::fromStdU16String(f.text.text()), QStringLiteral("a\r\nbone threetwo "));
}

void TextEditorTest::inputMethodCommitReplacesAroundTheCaret()
{
    EditorFixture f(true);
    f.text.setText(u"teh cat");
    f.editor.select(3, 3);
    // The input method replaces the three units before the caret.
    f.editor.commitInput(-3, 3, u"the");
    QCOMPARE(Shown(f.text), QStringLiteral("the cat [3,3]"));
    f.editor.commitInput(0, 0, u"!");
    QCOMPARE(Shown(f.text), QStringLiteral("the! cat [4,4]"));
    // Commits are typing: one undo takes back both of them together.
    f.editor.undo();
    QCOMPARE(QString::fromStdU16String(f.text.text()), QStringLiteral("teh cat"));
}

void TextEditorTest::pageMovesGoAsFarAsTheTextGoes()
{
    EditorFixture f;
    f.text.setText(u"a\r\nbb\r\nccc\r\ndddd");
    f.editor.select(1, 1);
    QVERIFY(f.editor.move(TextEditor::Move::PageDown, false, 2));
    QCOMPARE(f.text.caret(), std::size_t{8}); // "c|cc": two rows down, same x
    // Short of a page, to the last row at the same x; there, it stays.
    QVERIFY(f.editor.move(TextEditor::Move::PageDown, true, 2));
    QCOMPARE(Shown(f.text), QStringLiteral("a\r\nbb\r\nccc\r\ndddd [8,13]"));
    QVERIFY(f.editor.move(TextEditor::Move::PageDown, true, 2));
    QCOMPARE(Shown(f.text), QStringLiteral("a\r\nbb\r\nccc\r\ndddd [8,13]"));
    // A single row has no pages.
    EditorFixture line(true);
    line.text.setText(u"abc");
    QVERIFY(!line.editor.move(TextEditor::Move::PageDown, false, 2));
}

QTEST_MAIN(TextEditorTest)
#include "text_editor_test.moc"
