#pragma once

#include "core/vb/calculator.h"
#include "ui/tool_window.h"

class QMenu;

namespace quill
{

class Pad;

// The calculator: "Calculate" pops up a menu of the four operations, which
// write [Answer], and "How", which appends the statements behind them.
class CalculatorWindow final : public ToolWindow
{
    Q_OBJECT

public:
    CalculatorWindow(Pad& pad, char16_t decimalSeparator, AdvanceTables& tables);

    QMenu* popupMenu() const { return menu_; }

    void showPopup();
    void calculate(CalculatorOperation operation);
    void how();

private:
    void createMenu();

    Pad& pad_;
    char16_t decimalSeparator_;
    QMenu* menu_ = nullptr;
};

} // namespace quill
