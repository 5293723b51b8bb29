#pragma once

#include "core/text/editable_text.h"
#include "ui/text_view/char_advances.h"
#include "ui/text_view/line_geometry.h"
#include "ui/text_view/view_host.h"

#include <array>
#include <cstdint>
#include <memory>
#include <QFont>
#include <QRawFont>
#include <QString>
#include <unordered_map>
#include <utility>
#include <vector>

class QPainter;
class QPalette;
class QTextLayout;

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
// advances elsewhere. Coordinates are the view's.
class RowRenderer
{
public:
    struct Metrics {
        int height;
        double ascent; // where the row's baseline is, from its top
    };

    RowRenderer(const EditableText& text, const ViewHost& host, const ViewOffset& offset);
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
    // The x in the view of a position in its row: from the advances, or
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

    // Draws row at y, as far as it meets area; area bounds what is drawn,
    // the painter's clip what shows.
    void paint(QPainter& painter, const QRect& area, const Row& row, int y, const Metrics& metrics,
               const QPalette& colours) const;
    // How far a glyph of the primary font may reach past its advance, in
    // pixels: what a partial repaint takes in on either side.
    int overhang() const { return overhang_; }
    // Whether the row's pixels from position on may be moved sideways with
    // its text: what it shows in view is drawn as glyphs whose ink stays in
    // the row, with no tab from position to the view's end to take up the
    // move. The ink of such a row never reaches into its neighbours either.
    bool movesAsPixels(const Row& row, std::size_t position) const;
    bool keepsInkInRow(const Row& row) const { return movesAsPixels(row, row.end); }
    // How far units move the pen, where they draw as plain glyphs of the
    // primary font that keep to their row, with no tab; NaN elsewhere.
    double plainWidth(TextView units) const;

private:
    Metrics measure(const Row& row) const;
    bool drawsAsAdvances(const Row& row) const;
    // The run between tabs within [from, to) that holds position.
    void tabRun(std::size_t from, std::size_t to, std::size_t position, std::size_t& start,
                std::size_t& end) const;
    std::pair<std::size_t, std::size_t> visibleSlice(const Row& row) const;
    std::pair<std::size_t, std::size_t> findSlice(const Row& row) const;
    bool shapedRun(const Row& row, std::size_t position, std::size_t& start,
                   std::size_t& end) const;
    // The layout of a run of the text; withPreedit: with the pre-edit text
    // at the caret.
    std::unique_ptr<QTextLayout> layoutRun(std::size_t start, std::size_t end,
                                           bool withPreedit = false) const;
    // The run of row that the pre-edit text goes in, if it shows there.
    bool preeditRun(const Row& row, std::size_t& start, std::size_t& end) const;
    // Draws a run that stands where its advances say as the primary font's
    // glyphs, those that reach into area only; false, with nothing drawn,
    // where the font lacks one of them.
    bool drawPlainRun(QPainter& painter, const QRect& area, const Row& row, std::size_t start,
                      std::size_t end, double baseline) const;
    quint32 glyphOf(char16_t unit) const;
    bool inkStaysInRow(char16_t unit) const;

    const EditableText& text_;
    const ViewHost& host_;
    const ViewOffset& offset_;
    const LineGeometry* geometry_ = nullptr;
    const CharAdvances* advances_ = nullptr;
    QFont font_;
    bool unshaped_ = false;
    QRawFont rawFont_;
    int overhang_ = 0;
    // Glyphs of the primary font for the units a plain run holds, looked up
    // once each.
    mutable std::vector<quint32> glyphs_;
    // Whether each such glyph's ink keeps within a row, 1 or 0; -1 not known.
    mutable std::vector<signed char> inkInRow_;
    QString preedit_;
    // The metrics of rows at the view's x and width: by line, or by start
    // and end in a wrapping view. One key asks for dozens of rows.
    struct RowKeyHash {
        std::size_t operator()(const std::pair<std::size_t, std::size_t>& key) const
        {
            return std::hash<std::size_t>()(key.first * 0x9E3779B97F4A7C15ULL ^ key.second);
        }
    };
    mutable std::unordered_map<std::pair<std::size_t, std::size_t>, Metrics, RowKeyHash> metrics_;
    // The last few slices found, until the text changes.
    struct SliceKept {
        std::uint64_t generation = UINT64_MAX;
        std::size_t start = 0;
        std::size_t end = 0;
        double x = 0;
        int width = 0;
        std::pair<std::size_t, std::size_t> slice;
    };
    mutable std::array<SliceKept, 4> slices_;
    mutable std::size_t nextSlice_ = 0;
    std::uint64_t generation_ = 0;
    mutable double metricsX_ = 0;
    mutable int metricsWidth_ = 0;
    int preeditCursor_ = 0;
};

} // namespace quill
