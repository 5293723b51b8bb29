#pragma once

#include "core/text/editable_text.h"
#include "ui/text_view/line_geometry.h"

namespace quill
{

// Keeps a text's line geometry up to date with its edits, as a text box
// does, for tests that edit a text without a box.
class GeometryFollower final : private TextListener
{
public:
    GeometryFollower(EditableText& text, LineGeometry& geometry) : text_(text), geometry_(geometry)
    {
        text_.addListener(this);
    }
    ~GeometryFollower() { text_.removeListener(this); }
    GeometryFollower(const GeometryFollower&) = delete;
    GeometryFollower& operator=(const GeometryFollower&) = delete;

private:
    void textAboutToChange(const TextChange& change) override
    {
        geometry_.textAboutToChange(change);
    }
    void textChanged(const TextChange& change) override
    {
        geometry_.textChanged(change, lines_);
        lines_ = text_.buffer().lineCount();
    }
    void selectionChanged() override {}
    void caretRevealed() override {}

    EditableText& text_;
    LineGeometry& geometry_;
    std::size_t lines_ = 1;
};

} // namespace quill
