#include "ui/pad_zoom.h"

#include "ui/pad_view.h"

#include <QFontDatabase>
#include <QShortcut>

namespace quill
{

bool PadZoom::step(int points)
{
    int steps = steps_ + points;
    const double base = base_.pointSizeF();
    while (steps > steps_ && base + steps > kLargestPoints)
        --steps;
    while (steps < steps_ && base + steps < kSmallestPoints)
        ++steps;
    if (steps == steps_)
        return false;
    steps_ = steps;
    return true;
}

bool PadZoom::reset()
{
    const bool changed = steps_ != 0;
    steps_ = 0;
    return changed;
}

int PadZoom::wheelSteps(int angleDelta)
{
    wheelRest_ += angleDelta;
    const int steps = wheelRest_ / kWheelNotch;
    wheelRest_ -= steps * kWheelNotch;
    return steps;
}

QFont PadZoom::font() const
{
    QFont font = base_;
    font.setPointSizeF(base_.pointSizeF() + steps_);
    // A face drawn from bitmaps comes in a few sizes only, so a step would
    // often show the same size again (Windows' MS Sans Serif has 8, 10, 12,
    // 14, 18 and 24 points): zoomed, the pad takes the first of its faces
    // that scales, as its own size keeps its own face.
    if (steps_ != 0) {
        QStringList scalable;
        for (const QString& family : base_.families())
            if (QFontDatabase::isSmoothlyScalable(family))
                scalable.append(family);
        if (!scalable.isEmpty())
            font.setFamilies(scalable);
    }
    return font;
}

void AddZoomKeys(QWidget& window, PadView& pad)
{
    auto add = [&](QList<QKeySequence> keys, auto action) {
        auto* shortcut = new QShortcut(&window);
        shortcut->setKeys(keys);
        QObject::connect(shortcut, &QShortcut::activated, &pad, action);
    };
    add({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
        [&pad] { pad.zoom(1); });
    add({QKeySequence(Qt::CTRL | Qt::Key_Minus)}, [&pad] { pad.zoom(-1); });
    add({QKeySequence(Qt::CTRL | Qt::Key_0)}, [&pad] { pad.resetZoom(); });
}

} // namespace quill
