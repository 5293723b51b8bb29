/*
 * Takes the scale from a screen's logical DPI and rounds each length to whole pixels.
 */
#include "ui/twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace quill
{

TwipScale TwipScale::ForScreen(const QScreen* screen)
{
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return TwipScale(screen ? screen->logicalDotsPerInch() : 96.0);
}

int TwipScale::pixels(int twips) const
{
    // At 120 dpi, 100 twips come to 8.33, so 8 pixels.
    return qRound(twips * dpi_ / 1440.0);
}

} // namespace quill
