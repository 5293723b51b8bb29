// The editor's layout and caret moves without a window or a font: rows laid
// out by a fixed advance of 10 pixels a character, so every row break, every
// x and every move below is worked out by hand.

#include "geometry_follower.h"
#include "ui/text_view/char_advances.h"
#include "ui/text_view/line_geometry.h"
#include "ui/text_view/qt_text_boundaries.h"
#include "ui/text_view/text_editor.h"

#include <QGuiApplication>
#include <QStringList>
#include <QTest>

using namespace quill;

namespace
{

constexpr double kAdvance = 10;

// A text laid out in the fixed font, wrapped at width (0: not wrapped), its
// geometry kept up to date and an editor on both.
struct Layout final {
    explicit Layout(double width)
        : advances(CharAdvances::Fixed(kAdvance, 16)), geometry(text.buffer(), advances),
          editor(text, boundaries, false)
    {
        geometry.setWrapWidth(width);
        editor.setGeometry(geometry);
    }

    // Every row's text, "|" between rows of one line, "/" between lines.
    QString rows() const
    {
        QString shown;
        Row row = geometry.firstRow(0);
        for (std::size_t line = 0;; line = row.line) {
            shown += QString::fromStdU16String(
                std::u16string(text.buffer().view(row.start, row.end - row.start)));
            if (!geometry.next(row))
                return shown;
            shown += row.line == line ? QStringLiteral("|") : QStringLiteral("/");
        }
    }

    EditableText text;
    CharAdvances advances;
    LineGeometry geometry;
    QtTextBoundaries boundaries;
    TextEditor editor;
    GeometryFollower follower{text, geometry};
};

// The text with "^" where the caret stands.
QString WithCaret(const EditableText& text)
{
    QString shown = QString::fromStdU16String(text.text());
    shown.insert(static_cast<qsizetype>(text.caret()), QLatin1Char('^'));
    return shown.replace(QStringLiteral("\r\n"), QStringLiteral("/"));
}

// "a/b/c" with "/" for each line break.
std::u16string Lines(const QString& text)
{
    return QString(text).replace(QLatin1Char('/'), QStringLiteral("\r\n")).toStdU16String();
}

TextEditor::Move MoveNamed(const QString& name)
{
    using Move = TextEditor::Move;
    static const std::pair<const char*, Move> kNames[] = {
        {"Up", Move::Up},         {"Down", Move::Down},
        {"PageUp", Move::PageUp}, {"PageDown", Move::PageDown},
        {"End", Move::RowEnd},    {"Home", Move::RowStart},
        {"Left", Move::Left},     {"Right", Move::Right},
    };
    for (const auto& [text, move] : kNames)
        if (name == QLatin1String(text))
            return move;
    qFatal("no move %s", qPrintable(name));
}

} // namespace

class EditorLayoutTest final : public QObject
{
    Q_OBJECT

private slots:
    void rowsWrapAfterSpacesThatHang_data();
    void rowsWrapAfterSpacesThatHang();
    void movesKeepTheirGoalColumn_data();
    void movesKeepTheirGoalColumn();
};

void EditorLayoutTest::rowsWrapAfterSpacesThatHang_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("rows");
    // 60 pixels hold six characters. Every space of a run at the edge hangs
    // past it, on the row it ends.
    QTest::newRow("fits") << "aaaa bb" << 80.0 << "aaaa bb";
    QTest::newRow("one space at the edge") << "aaaa bbbb" << 60.0 << "aaaa |bbbb";
    QTest::newRow("six spaces at the edge") << "aaaa      bbbb" << 60.0 << "aaaa      |bbbb";
    QTest::newRow("a run longer than the row") << "aa            bb" << 60.0 << "aa            |bb";
    QTest::newRow("spaces that end the row exactly") << "aaaaaa   bb" << 60.0 << "aaaaaa   |bb";
    QTest::newRow("spaces at the line's end") << "aaaa      " << 60.0 << "aaaa      ";
    QTest::newRow("a tab among the spaces") << "aaaa \t  bbbb" << 60.0 << "aaaa \t  |bbbb";
    QTest::newRow("spaces on the second row") << "aaaaa bbbb   cc" << 60.0 << "aaaaa |bbbb   |cc";
    QTest::newRow("a word wider than the row") << "aaaaaaaaaaaaa" << 60.0 << "aaaaaa|aaaaaa|a";
    QTest::newRow("spaces after a broken word") << "aaaaaaaa    bb" << 60.0 << "aaaaaa|aa    |bb";
    QTest::newRow("each line wraps alone") << "aaaa    bbbb/cc dd" << 60.0 << "aaaa    |bbbb/cc dd";
    QTest::newRow("not wrapped") << "aaaa      bbbb" << 0.0 << "aaaa      bbbb";
}

void EditorLayoutTest::rowsWrapAfterSpacesThatHang()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(QString, rows);
    Layout layout(width);
    layout.text.setText(Lines(text));
    QCOMPARE(layout.rows(), rows);
    // The same rows when the text is typed in, a unit at a time.
    Layout typed(width);
    for (QChar unit : text) {
        if (unit == QLatin1Char('/'))
            typed.editor.insertLineBreak();
        else
            typed.editor.type(std::u16string(1, unit.unicode()));
    }
    QCOMPARE(typed.rows(), rows);
}

void EditorLayoutTest::movesKeepTheirGoalColumn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("pageRows");
    QTest::addColumn<QStringList>("moves");
    QTest::addColumn<QStringList>("carets");
    // Down past a short line comes back to the column it left.
    QTest::newRow("down past a short line")
        << "abcdefgh/ab/abcdefgh" << 0.0 << 6 << 3 << QStringList{"Down", "Down", "Up"}
        << QStringList{"abcdefgh/ab^/abcdefgh", "abcdefgh/ab/abcdef^gh", "abcdefgh/ab^/abcdefgh"};
    QTest::newRow("up past an empty line")
        << "abcd//abcd" << 0.0 << 11 << 3 << QStringList{"Up", "Up"}
        << QStringList{"abcd/^/abcd", "abc^d//abcd"};
    // A move of another kind takes a new goal.
    QTest::newRow("a sideways move takes a new column")
        << "abcdefgh/ab/abcdefgh" << 0.0 << 6 << 3 << QStringList{"Down", "Left", "Down"}
        << QStringList{"abcdefgh/ab^/abcdefgh", "abcdefgh/a^b/abcdefgh", "abcdefgh/ab/a^bcdefgh"};
    // In wrapped rows the goal is the x in the row, not the offset in the line.
    QTest::newRow("down through wrapped rows")
        << "aaaa bbbb cccc" << 60.0 << 2 << 3 << QStringList{"Down", "Down", "Up"}
        << QStringList{"aaaa bb^bb cccc", "aaaa bbbb cc^cc", "aaaa bb^bb cccc"};
    QTest::newRow("end of a wrapped row, then down")
        << "aaaa bbbb cc" << 60.0 << 0 << 3 << QStringList{"End", "Down", "Down"}
        << QStringList{"aaaa^ bbbb cc", "aaaa bbbb^ cc", "aaaa bbbb cc^"};
    // Page moves go by the page's rows, keeping the column, as far as the
    // text goes; at its ends the caret stays.
    QTest::newRow("page down and up")
        << "abc/abc/abc/abc/abc/abc/abc" << 0.0 << 2 << 3
        << QStringList{"PageDown", "PageDown", "PageDown", "PageUp"}
        << QStringList{"abc/abc/abc/ab^c/abc/abc/abc", "abc/abc/abc/abc/abc/abc/ab^c",
                       "abc/abc/abc/abc/abc/abc/ab^c", "abc/abc/abc/ab^c/abc/abc/abc"};
    QTest::newRow("page down short of a page")
        << "abcd/a/abcd" << 0.0 << 3 << 5 << QStringList{"PageDown", "PageUp"}
        << QStringList{"abcd/a/abc^d", "abc^d/a/abcd"};
    QTest::newRow("page down through wrapped rows")
        << "aaaa bbbb cccc dddd" << 60.0 << 1 << 2 << QStringList{"PageDown", "PageUp"}
        << QStringList{"aaaa bbbb c^ccc dddd", "a^aaa bbbb cccc dddd"};
}

void EditorLayoutTest::movesKeepTheirGoalColumn()
{
    QFETCH(QString, text);
    QFETCH(double, width);
    QFETCH(int, caret);
    QFETCH(int, pageRows);
    QFETCH(QStringList, moves);
    QFETCH(QStringList, carets);
    Layout layout(width);
    layout.text.setText(Lines(text));
    layout.editor.select(static_cast<std::size_t>(caret), static_cast<std::size_t>(caret));
    for (qsizetype i = 0; i < moves.size(); ++i) {
        QVERIFY(layout.editor.move(MoveNamed(moves[i]), false, pageRows));
        QCOMPARE(WithCaret(layout.text), carets[i]);
    }
}

QTEST_MAIN(EditorLayoutTest)
#include "editor_layout_test.moc"
