#pragma once

#include <QRect>
#include <QSize>

class QScreen;

namespace quill
{

// Converts the twips (1/1440 inch) of the window tables to pixels at a logical
// DPI, 15 twips a pixel at 96 dpi.
class TwipScale final
{
public:
    explicit TwipScale(qreal logicalDpi) : dpi_(logicalDpi) {}
    static TwipScale ForScreen(const QScreen* screen);

    int pixels(int twips) const;
    QSize size(int width, int height) const { return {pixels(width), pixels(height)}; }
    QRect rect(int left, int top, int width, int height) const
    {
        return {pixels(left), pixels(top), pixels(width), pixels(height)};
    }

private:
    qreal dpi_;
};

} // namespace quill
