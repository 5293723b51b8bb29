#pragma once

#include "core/numbers/colour_value.h"

#include <QWidget>

namespace quill
{

// A small square filled with its colour. It reports a click of the mouse, or
// Space pressed while it has the focus.
class Swatch final : public QWidget
{
    Q_OBJECT

public:
    explicit Swatch(QWidget* parent = nullptr);

    ColourValue colour() const { return colour_; }
    void setColour(ColourValue colour);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    ColourValue colour_ = kBlack;
};

} // namespace quill
