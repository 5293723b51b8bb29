#include "ui/pad_view.h"

#include "ui/pad_menu_actions.h"
#include "ui/system_colours.h"
#include "ui/ui_fonts.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QWheelEvent>

namespace quill
{

PadView::PadView(AdvanceTables& tables, const AnsiCodePage& codePage, QWidget* parent)
    : PadView(tables, codePage, PadFont(), parent)
{
}

PadView::PadView(AdvanceTables& tables, const AnsiCodePage& codePage, const QFont& font,
                 QWidget* parent)
    : TextBox(std::make_unique<PadModel>(), TextBox::Mode::Pad, tables, font, parent),
      padModel_(static_cast<PadModel&>(model())), codePage_(codePage), zoom_(font)
{
    setObjectName(QStringLiteral("Text1"));
    setAccessibleName(QStringLiteral("Pad"));
    padModel_.addColoursListener(this);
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

namespace quill
{

void PadView::zoom(int points)
{
    if (zoom_.step(points))
        setFont(zoom_.font());
}

void PadView::resetZoom()
{
    if (zoom_.reset())
        setFont(zoom_.font());
}

void PadView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    AddLastBlockActions(*menu, padModel_, codePage_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void PadView::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ControlModifier))
        return TextBox::wheelEvent(event);
    zoom(zoom_.wheelSteps(event->angleDelta().y()));
    event->accept();
}

} // namespace quill
