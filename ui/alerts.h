#pragma once

#include "core/text/text.h"

class QWidget;

namespace quill
{

// The few things the program tells the user in a message box. Tests put a
// recorder in its place.
class Alerts
{
public:
    virtual ~Alerts() = default;
    // Memory ran out while making what `making` names ("the Get Count
    // block"); nothing was changed, and the program goes on.
    virtual void outOfMemory(QWidget* window, TextView making) = 0;
};

// Alerts as the toolkit's message boxes, modal to the window they are about.
class MessageBoxAlerts final : public Alerts
{
public:
    void outOfMemory(QWidget* window, TextView making) override;
};

} // namespace quill
