#pragma once

#include "core/text/pad.h"
#include "ui/pad_zoom.h"
#include "ui/text_view/text_box.h"

namespace quill
{

class AnsiCodePage;

// The main window's pad: a text box the user types in, without wrapping and
// with both scroll bars, showing the pad model that every tool appends to.
// The tools write to the model; the view shows its text and its colours.
// Its context menu adds the entries that copy the last block, and Ctrl with
// the wheel zooms it.
class PadView final : public TextBox, private PadColoursListener
{
    Q_OBJECT

public:
    PadView(AdvanceTables& tables, const AnsiCodePage& codePage, QWidget* parent = nullptr);
    ~PadView() override;

    PadModel& padModel() { return padModel_; }
    const PadModel& pad() const { return padModel_; }
    // The whole text, exactly, with CR LF line breaks.
    const Text& text() const { return padModel_.text(); }
    ColourValue textColour() const { return padModel_.textColour(); }
    ColourValue backgroundColour() const { return padModel_.backgroundColour(); }

    // Zooms by whole points from the pad's own size, or back to it.
    void zoom(int points);
    void resetZoom();
    int zoomSteps() const { return zoom_.steps(); }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The pad's font is looked up once, for the box and for the zoom.
    PadView(AdvanceTables& tables, const AnsiCodePage& codePage, const QFont& font,
            QWidget* parent);
    void coloursChanged() override;

    PadModel& padModel_;
    const AnsiCodePage& codePage_;
    PadZoom zoom_;
};

} // namespace quill
