#pragma once

#include "core/colour_value.h"
#include "core/editable_text.h"
#include "core/text.h"

namespace quill
{

// What every tool can do to the pad: append a block and set its two colours.
class Pad
{
public:
    virtual ~Pad() = default;
    // Adds CR LF, CR LF and the block at the end of the pad in one change; the
    // caret then stands after the block, with the end in view.
    virtual void AppendBlock(TextView block) = 0;
    virtual void SetTextColour(ColourValue colour) = 0;
    virtual void SetBackgroundColour(ColourValue colour) = 0;
};

// The pad: its editable text, with the caret rule, and its two colours.
// AppendBlock and Clear are one step of undo each, so a Clear can be undone
// and nothing is lost. After either the caret stands at the end with nothing
// selected and is brought into view; the user's own editing leaves the caret
// where the edit puts it.
class PadModel final : public Pad, public EditableText
{
public:
    void AppendBlock(TextView block) override;
    void SetTextColour(ColourValue colour) override { textColour_ = colour; }
    void SetBackgroundColour(ColourValue colour) override { backgroundColour_ = colour; }

    void Clear();

    ColourValue textColour() const { return textColour_; }
    ColourValue backgroundColour() const { return backgroundColour_; }

private:
    void caretToEnd();

    ColourValue textColour_ = kSystemWindowText;
    ColourValue backgroundColour_ = kSystemWindowBackground;
};

} // namespace quill
