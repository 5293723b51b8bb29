#include "ui/calculator/calculator_window.h"

#include "core/text/pad.h"
#include "ui/tool.h"
#include "ui/tools.h"

#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

namespace quill
{

namespace
{

using enum ControlKind;

// The controls, named once for the table and the handlers.
constexpr const char* kFirst = "Text1";
constexpr const char* kSecond = "Text2";
constexpr const char* kAnswer = "Text3";
constexpr const char* kCalculate = "Command1";

constexpr ControlRow kControls[] = {
    {Label, "Label1", u"First #:", 120, 120, 615, 255, 2},
    {SingleLineBox, kFirst, u"10", 840, 120, 735, 285, 0, "Label1",
     u"The left operand; only its leading number counts, read with a point"},
    {Label, "Label2", u"Second #:", 1680, 120, 855, 255, 3},
    {SingleLineBox, kSecond, u"2", 2520, 120, 735, 285, 1, "Label2",
     u"The right operand; only its leading number counts, read with a point"},
    {Button, kCalculate, u"Calculate", 3360, 120, 975, 255, 4},
    {Label, "Label3", u"Answer:", 120, 480, 615, 255, 5},
    {SingleLineBox, kAnswer, u"12", 840, 480, 3495, 285, 6, "Label3",
     u"The result of the last operation"},
};

constexpr WindowTable kWindow{"Form10", u"Calculate", 4485, 885, kControls};

// A popup whose items answer the left mouse button and the keyboard only; a
// right or middle click on an item does nothing (a click outside still closes it).
class LeftButtonMenu final : public QMenu
{
public:
    using QMenu::QMenu;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (!otherButtonOnMenu(event))
            QMenu::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (!otherButtonOnMenu(event))
            QMenu::mouseReleaseEvent(event);
    }

private:
    bool otherButtonOnMenu(const QMouseEvent* event) const
    {
        return event->button() != Qt::LeftButton && rect().contains(event->position().toPoint());
    }
};

ToolWindow* CreateCalculator(const Tool&, Pad& pad, const Services& services)
{
    return new CalculatorWindow(pad, services.decimalSeparator, services.advances);
}

} // namespace

extern const Tool kCalculatorTool{
    {"mnuopts", 4, u"Calculate", "mnucal"}, kWindow, nullptr, &CreateCalculator};

CalculatorWindow::CalculatorWindow(Pad& pad, char16_t decimalSeparator, AdvanceTables& tables)
    : ToolWindow(kWindow, tables), pad_(pad), decimalSeparator_(decimalSeparator)
{
    createMenu();
    connect(button(kCalculate), &QPushButton::clicked, this, &CalculatorWindow::showPopup);
}

void CalculatorWindow::createMenu()
{
    // A menu that never stands in a menu bar; it is only popped up.
    menu_ = new LeftButtonMenu(QStringLiteral("calcu"), this);
    menu_->setObjectName(QStringLiteral("mnucalcu"));
    menu_->menuAction()->setObjectName(QStringLiteral("mnucalcu"));
    auto add = [this](const char* name, const QString& caption, auto handler) {
        QAction* action = menu_->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, handler);
    };
    using enum CalculatorOperation;
    add("mnuadd", QStringLiteral("Add"), [this] { calculate(Add); });
    add("mnusubtract", QStringLiteral("Subtract"), [this] { calculate(Subtract); });
    add("mnumuti", QStringLiteral("Multiply"), [this] { calculate(Multiply); });
    add("mnudiv", QStringLiteral("Divide"), [this] { calculate(Divide); });
    add("mnuhow", QStringLiteral("How"), [this] { how(); });
}

void CalculatorWindow::showPopup()
{
    // Modal: the chosen item runs through its triggered signal, and a
    // dismissed menu does nothing.
    menu_->exec(QCursor::pos());
}

void CalculatorWindow::calculate(CalculatorOperation operation)
{
    setFieldText(kAnswer, CalculatorAnswer(operation, fieldText(kFirst), fieldText(kSecond),
                                           decimalSeparator_));
}

void CalculatorWindow::how()
{
    pad_.AppendBlock(CalculatorHowBlock());
}

} // namespace quill
