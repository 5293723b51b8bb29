#pragma once

#include "core/text/pad.h"
#include "ui/text_view/text_box.h"

namespace quill
{

// The main window's pad: a text box the user types in, without wrapping and
// with both scroll bars, showing the pad model that every tool appends to.
// The tools write to the model; the view shows its text and its colours.
class PadView final : public TextBox, private PadColoursListener
{
    Q_OBJECT

public:
    explicit PadView(AdvanceTables& tables, QWidget* parent = nullptr);
    ~PadView() override;

    PadModel& padModel() { return padModel_; }
    const PadModel& pad() const { return padModel_; }
    // The whole text, exactly, with CR LF line breaks.
    const Text& text() const { return padModel_.text(); }
    ColourValue textColour() const { return padModel_.textColour(); }
    ColourValue backgroundColour() const { return padModel_.backgroundColour(); }

private:
    void coloursChanged() override;

    PadModel& padModel_;
};

} // namespace quill
