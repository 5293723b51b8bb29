#include "pad_view.h"

#include "qt_text.h"
#include "system_colours.h"
#include "ui_fonts.h"

#include <QTextBlock>
#include <QTextCursor>

namespace quill
{

PadView::PadView(QWidget* parent) : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("Text1"));
    setAccessibleName(QStringLiteral("Pad"));
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFont(PadFont());
    applyColours();
}

void PadView::AppendBlock(TextView block)
{
    // One edit at the end of the document, so the cost is the block's and
    // not the pad's, and the user's undo history sees one change.
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(ToQString(BlockAppendix(block)));
    moveCaretToEnd();
}

void PadView::Clear()
{
    clear();
    moveCaretToEnd();
}

Text PadView::text() const
{
    return ExactTextWithCrLf(*document());
}

void PadView::SetTextColour(ColourValue colour)
{
    textColour_ = colour;
    applyColours();
}

void PadView::SetBackgroundColour(ColourValue colour)
{
    backgroundColour_ = colour;
    applyColours();
}

void PadView::moveCaretToEnd()
{
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    setTextCursor(end);
    ensureCursorVisible();
}

void PadView::applyColours()
{
    QPalette colours = palette();
    colours.setColor(QPalette::Text, ToQColor(textColour_));
    colours.setColor(QPalette::Base, ToQColor(backgroundColour_));
    setPalette(colours);
}

} // namespace quill
