#pragma once

#include <QFont>
#include <utility>

class QWidget;

namespace quill
{

class PadView;

// The pad's zoom: whole points up or down from the pad's own size, kept
// between kSmallestPoints and kLargestPoints. It lasts for the run only;
// the settings keep the pad's colours and nothing else.
class PadZoom final
{
public:
    static constexpr double kSmallestPoints = 6.0;
    static constexpr double kLargestPoints = 30.0;
    // A notch of a mouse wheel, in eighths of a degree.
    static constexpr int kWheelNotch = 120;

    explicit PadZoom(QFont base) : base_(std::move(base)) {}

    // Moves points steps, as far as the limits let it; false when that
    // changes nothing.
    bool step(int points);
    // Back to the pad's own size; false when it was there.
    bool reset();
    // The steps that a turn of the wheel by angleDelta makes, with what a
    // fine wheel turns short of a notch kept for the next turn.
    int wheelSteps(int angleDelta);

    int steps() const { return steps_; }
    QFont font() const;

private:
    QFont base_;
    int steps_ = 0;
    int wheelRest_ = 0;
};

// The zoom keys of the window the pad is in: Ctrl+Plus (and Ctrl+=, the same
// key without Shift), Ctrl+Minus and Ctrl+0.
void AddZoomKeys(QWidget& window, PadView& pad);

} // namespace quill
