#pragma once

#include "core/text/editable_text.h"
#include "ui/text_view/line_geometry.h"
#include "ui/text_view/row_renderer.h"
#include "ui/text_view/text_scroller.h"
#include "ui/text_view/view_host.h"

#include <limits>
#include <QRect>

namespace quill
{

// What a view draws again after an edit or a caret move, and which pixels
// it moves instead of drawing them: an edit within one row that keeps its
// height draws that row alone, and where the row shows plain glyphs on
// whole device pixels the text after the edit moves as pixels and only the
// edit is drawn; anything else draws the whole view. A caret move draws its
// old and new places.
class RepaintPlan
{
public:
    RepaintPlan(ViewHost& host, const EditableText& text, const RowRenderer& renderer,
                const TextScroller& scroller)
        : host_(host), text_(text), renderer_(renderer), scroller_(scroller)
    {
    }

    // The layout the rows come from; it must outlive its use here.
    void setGeometry(const LineGeometry& geometry) { geometry_ = &geometry; }

    // Told before the layout follows a change, and after the view has.
    void textAboutToChange(const TextChange& change);
    void textChanged(const TextChange& change, std::size_t oldLineCount);
    // The selection or the caret moved; caret is where it now shows.
    void selectionChanged(const QRect& caret);
    // The caret was drawn at caret: a move, or the pixels moved by an edit,
    // draws over it there, however the view has scrolled since.
    void caretDrawn(const QRect& caret) { caretArea_ = caret.adjusted(-1, 0, 1, 0); }

private:
    // Moves the pixels of the edited row after the edit by what it moved
    // the text, where they can be, and draws the edit alone; false where
    // the row must be drawn again.
    bool shiftRow(const TextChange& change, const Row& row, int y);
    // Whether the pixels of row from position on can be moved with its text,
    // the rows on either side keeping their ink out of it.
    bool movesAsPixels(const Row& row, std::size_t position) const;

    ViewHost& host_;
    const EditableText& text_;
    const RowRenderer& renderer_;
    const TextScroller& scroller_;
    const LineGeometry* geometry_ = nullptr;
    // The height of the row an edit within one row is about to change, or
    // -1: an edit that keeps the row's height draws that row alone.
    int editedRowHeight_ = -1;
    // Whether that row's ink reached over its edges before the edit.
    bool editedRowReaches_ = false;
    // The width of what such an edit removes, where it draws plain glyphs
    // and nothing was selected; NaN elsewhere.
    double removedWidth_ = std::numeric_limits<double>::quiet_NaN();
    // Where the caret was last drawn, and whether text was selected then.
    QRect caretArea_;
    bool hadSelection_ = false;
};

} // namespace quill
