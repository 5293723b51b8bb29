#pragma once

#include "core/text/editable_text.h"
#include "ui/text_view/char_advances.h"
#include "ui/text_view/line_geometry.h"

#include <map>
#include <memory>
#include <QFont>
#include <QString>
#include <utility>

class QPainter;
class QPalette;
class QTextLayout;
class QWidget;

namespace quill
{

// Space between the frame and the text, as Qt's own editors leave.
inline constexpr int kTextMargin = 4;
inline constexpr int kCaretWidth = 1;
// What a view's width holds besides its text: a margin on either side and
// the caret after the last character.
inline constexpr int kTextFrameWidth = 2 * kTextMargin + kCaretWidth;

// How far the view is scrolled sideways, in the text's own pixels: moved by
// the scroller, read by the renderer.
struct ViewOffset {
    double x = 0;
};

// Draws the rows of a text box and says where their characters stand.
// Only the slice of a row in view, with some context on each side, is
// shaped and drawn; x comes from the shaped glyphs in view and from the
// advances elsewhere. Coordinates are the viewport's.
class RowRenderer
{
public:
    struct Metrics {
        int height;
        double ascent; // where the row's baseline is, from its top
    };

    RowRenderer(const EditableText& text, const QWidget& viewport, const ViewOffset& offset);
    ~RowRenderer();

    // The layout to draw by; both must outlive their use here.
    void setLayout(const LineGeometry& geometry, const CharAdvances& advances, const QFont& font);
    // An input method's pre-edit text, shown at the caret, with its cursor.
    void setPreedit(const QString& text, int cursor);
    const QString& preedit() const { return preedit_; }

    // A row is as tall as the fonts it draws with; lineHeight() is the
    // primary font's height. What is measured is kept until the rows'
    // lines change or the view moves sideways.
    Metrics metrics(const Row& row) const;
    // Told after each change of the text, with the lines it now covers and
    // whether lines came or went.
    void textChanged(std::size_t firstLine, std::size_t lastLine, bool linesMoved);
    int lineHeight() const { return static_cast<int>(advances_->lineHeight()); }
    // The x in the viewport of a position in its row: from the advances, or
    // as drawn.
    double textX(const Row& row, std::size_t position) const;
    double shownX(const Row& row, std::size_t position) const;
    // The caret's x as drawn, with any pre-edit text in place.
    double caretX(const Row& row, std::size_t caret) const;
    // The position in row nearest to x in the text's own pixels.
    std::size_t positionAt(const Row& row, double x) const;
    // The left and right of the glyphs of the characters from position to
    // next, where they are in view; left alone elsewhere.
    void glyphExtent(const Row& row, std::size_t position, std::size_t next, double& left,
                     double& right) const;

    void paint(QPainter& painter, const Row& row, int y, const Metrics& metrics,
               const QPalette& colours) const;

private:
    Metrics measure(const Row& row) const;
    bool drawsAsAdvances(const Row& row) const;
    // The run between tabs within [from, to) that holds position.
    void tabRun(std::size_t from, std::size_t to, std::size_t position, std::size_t& start,
                std::size_t& end) const;
    std::pair<std::size_t, std::size_t> visibleSlice(const Row& row) const;
    bool shapedRun(const Row& row, std::size_t position, std::size_t& start,
                   std::size_t& end) const;
    // The layout of a run of the text; withPreedit: with the pre-edit text
    // at the caret.
    std::unique_ptr<QTextLayout> layoutRun(std::size_t start, std::size_t end,
                                           bool withPreedit = false) const;
    // The run of row that the pre-edit text goes in, if it shows there.
    bool preeditRun(const Row& row, std::size_t& start, std::size_t& end) const;

    const EditableText& text_;
    const QWidget& viewport_;
    const ViewOffset& offset_;
    const LineGeometry* geometry_ = nullptr;
    const CharAdvances* advances_ = nullptr;
    QFont font_;
    QString preedit_;
    // The metrics of rows at the view's x and width: by line, or by start
    // and end in a wrapping view.
    mutable std::map<std::pair<std::size_t, std::size_t>, Metrics> metrics_;
    mutable double metricsX_ = 0;
    mutable int metricsWidth_ = 0;
    int preeditCursor_ = 0;
};

} // namespace quill
