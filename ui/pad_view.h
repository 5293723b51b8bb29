#pragma once

#include "pad.h"

#include <QPlainTextEdit>

namespace quill
{

// The main window's pad: an editor the user types in, and the place every
// tool appends its block to.
class PadView final : public QPlainTextEdit, public Pad
{
    Q_OBJECT

public:
    explicit PadView(QWidget* parent = nullptr);

    void AppendBlock(TextView block) override;
    void SetTextColour(ColourValue colour) override;
    void SetBackgroundColour(ColourValue colour) override;

    void Clear();

    // The whole text with CR LF line breaks.
    Text text() const;
    ColourValue textColour() const { return textColour_; }
    ColourValue backgroundColour() const { return backgroundColour_; }

private:
    void moveCaretToEnd();
    void applyColours();

    ColourValue textColour_ = kSystemWindowText;
    ColourValue backgroundColour_ = kSystemWindowBackground;
};

} // namespace quill
