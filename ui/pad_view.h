#pragma once

#include "core/pad.h"
#include "ui/text_view/text_box.h"

namespace quill
{

// The main window's pad: a text box the user types in, without wrapping and
// with both scroll bars, showing the pad model that every tool appends to.
class PadView final : public TextBox, public Pad
{
    Q_OBJECT

public:
    explicit PadView(QWidget* parent = nullptr);

    void AppendBlock(TextView block) override;
    void SetTextColour(ColourValue colour) override;
    void SetBackgroundColour(ColourValue colour) override;

    void Clear();

    // The whole text, exactly, with CR LF line breaks.
    const Text& text() const { return padModel_.text(); }
    const PadModel& pad() const { return padModel_; }
    ColourValue textColour() const { return padModel_.textColour(); }
    ColourValue backgroundColour() const { return padModel_.backgroundColour(); }

private:
    void applyColours();

    PadModel& padModel_;
};

} // namespace quill
