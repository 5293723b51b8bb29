/*
 * Shows a PadModel, which the view creates itself, in a text box and carries the model's colours
 * over to the widget's palette.
 */
#include "ui/pad_view.h"

#include "ui/system_colours.h"
#include "ui/ui_fonts.h"

namespace quill
{

PadView::PadView(AdvanceTables& tables, QWidget* parent)
    : TextBox(std::make_unique<PadModel>(), TextBox::Mode::Pad, tables, parent),
      padModel_(static_cast<PadModel&>(model()))
{
    setObjectName(QStringLiteral("Text1"));
    setAccessibleName(QStringLiteral("Pad"));
    setFont(PadFont());
    padModel_.addColoursListener(this);
    // Applies the starting colours without waiting for a change.
    coloursChanged();
}

PadView::~PadView()
{
    padModel_.removeColoursListener(this);
}

void PadView::coloursChanged()
{
    // Starting from the current palette keeps its other roles as they are.
    QPalette colours = palette();
    colours.setColor(QPalette::Text, ToQColor(padModel_.textColour()));
    colours.setColor(QPalette::Base, ToQColor(padModel_.backgroundColour()));
    setPalette(colours);
}

} // namespace quill
