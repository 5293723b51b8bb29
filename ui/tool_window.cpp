#include "ui/tool_window.h"

#include "ui/app_icon.h"
#include "ui/qt_text.h"
#include "ui/swatch.h"
#include "ui/text_view/text_box.h"
#include "ui/tool_work.h"
#include "ui/twips.h"
#include "ui/ui_fonts.h"

#include <algorithm>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QPushButton>
#include <vector>

namespace quill
{

namespace
{

// A text box of a tool window: a multi-line one wraps anywhere, a
// single-line one scrolls sideways; neither has scroll bars or a length
// limit of its own, and Tab moves on to the next control.
TextBox* CreateTextBox(TextBox::Mode mode, AdvanceTables& tables, QWidget* parent, TextView text)
{
    auto* edit = new TextBox(mode, tables, parent);
    edit->setTabChangesFocus(true);
    edit->setText(text);
    return edit;
}

// Assistive technology is told that a tool window is a dialog, as a QDialog
// is, and not a plain client area.
QAccessibleInterface* ToolWindowAccessible(const QString& key, QObject* object)
{
    if (key != QLatin1String(ToolWindow::staticMetaObject.className()) || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Dialog);
}

// A fixed single border with a caption and a close button only. Windows
// shows the close button of a window with a system menu, so one is asked
// for there; the menu then has no entries for sizing, minimising or
// maximising.
constexpr Qt::WindowFlags kToolWindowFlags = Qt::Window | Qt::CustomizeWindowHint |
                                             Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                             Qt::MSWindowsFixedSizeDialogHint
#ifdef Q_OS_WIN
                                             | Qt::WindowSystemMenuHint
#endif
    ;

} // namespace

ToolWindow::ToolWindow(const WindowTable& table, AdvanceTables& tables)
    : QWidget(nullptr, kToolWindowFlags), table_(table), tables_(tables)
{
    static const bool accessible = [] {
        QAccessible::installFactory(&ToolWindowAccessible);
        return true;
    }();
    (void)accessible;
    setObjectName(QLatin1String(table.name));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(ToQString(table.caption));
    setAccessibleName(windowTitle());
    setWindowIcon(AppIcon());
    setFont(ToolFont());
    setFixedSize(TwipScale::ForScreen(screen()).size(table.clientWidth, table.clientHeight));

    // Created in tab order, so the focus chain follows the table's tab indices.
    std::vector<const ControlRow*> byTabIndex;
    for (const ControlRow& row : table.controls)
        byTabIndex.push_back(&row);
    std::sort(byTabIndex.begin(), byTabIndex.end(),
              [](const ControlRow* a, const ControlRow* b) { return a->tabIndex < b->tabIndex; });
    for (const ControlRow* row : byTabIndex)
        createControl(*row);

    fitFont();

    for (const ControlRow& row : table.controls) {
        if (!row.label)
            continue;
        auto* label = qobject_cast<QLabel*>(control(row.label));
        QWidget* named = control(row.name);
        label->setBuddy(named);
        named->setAccessibleName(label->text());
        // A note above the field says more about what it takes.
        if (row.note)
            named->setAccessibleDescription(qobject_cast<QLabel*>(control(row.note))->text() +
                                            QStringLiteral(". ") + ToQString(row.hint));
    }
}

QWidget* ToolWindow::createControl(const ControlRow& row)
{
    const QString text = ToQString(row.text);
    QWidget* widget = nullptr;
    switch (row.kind) {
    case ControlKind::Label:
    case ControlKind::CentredLabel: {
        auto* label = new QLabel(text, this);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(
            (row.kind == ControlKind::CentredLabel ? Qt::AlignHCenter : Qt::AlignLeft) |
            Qt::AlignTop);
        widget = label;
        break;
    }
    case ControlKind::SingleLineBox:
        widget = CreateTextBox(TextBox::Mode::SingleLine, tables_, this, row.text);
        break;
    case ControlKind::MultiLineBox:
        widget = CreateTextBox(TextBox::Mode::MultiLine, tables_, this, row.text);
        break;
    case ControlKind::Button: {
        auto* button = new QPushButton(text, this);
        // Enter presses a button that has the focus, as Space does.
        button->setAutoDefault(true);
        widget = button;
        break;
    }
    case ControlKind::ColourSwatch:
        widget = new Swatch(this);
        break;
    }
    widget->setObjectName(QLatin1String(row.name));
    widget->setGeometry(
        TwipScale::ForScreen(screen()).rect(row.left, row.top, row.width, row.height));
    if (!text.isEmpty() && (row.kind == ControlKind::Button))
        widget->setAccessibleName(text);
    if (!row.hint.empty()) {
        widget->setToolTip(ToQString(row.hint));
        widget->setAccessibleDescription(widget->toolTip());
    }
    return widget;
}

void ToolWindow::fitFont()
{
    // The tables size labels and buttons for a narrow face; where this
    // desktop's face is wider, the window takes a smaller size of it rather
    // than clip any caption.
    constexpr qreal kSmallest = 6.0;
    // Each try is this many points smaller than the last: fine enough that the
    // face found is the largest that fits, to a quarter point.
    constexpr qreal kShrinkStep = 0.25;
    constexpr int kButtonMargin = 6;
    QFont face = font();
    auto fits = [this](const QFont& candidate) {
        const QFontMetrics metrics(candidate);
        for (QLabel* label : findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (metrics.horizontalAdvance(label->text()) > label->width())
                return false;
        for (QPushButton* button : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
            if (metrics.horizontalAdvance(button->text()) + kButtonMargin > button->width())
                return false;
        return true;
    };
    auto shrink = [&fits](QFont& candidate) {
        while (!fits(candidate) && candidate.pointSizeF() > kSmallest)
            candidate.setPointSizeF(candidate.pointSizeF() - kShrinkStep);
    };
    shrink(face);
    if (!fits(face)) {
        // A bitmap face has a few fixed sizes and can stay too wide at all of
        // them; an outline face of the same families takes any size.
        face = font();
        face.setStyleStrategy(QFont::StyleStrategy(face.styleStrategy() | QFont::ForceOutline));
        shrink(face);
    }
    setFont(face);
}

QWidget* ToolWindow::control(const char* name) const
{
    QWidget* found = findChild<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    Q_ASSERT_X(found, "ToolWindow::control", name);
    return found;
}

Text ToolWindow::fieldText(const char* name) const
{
    if (auto* field = qobject_cast<TextBox*>(control(name)))
        return field->model().text();
    return {};
}

void ToolWindow::setFieldText(const char* name, TextView text)
{
    if (auto* field = qobject_cast<TextBox*>(control(name)))
        field->setText(text);
}

Text ToolWindow::exchangeFieldText(const char* name, Text text)
{
    if (auto* field = qobject_cast<TextBox*>(control(name)))
        return field->exchangeText(std::move(text));
    return {};
}

QPushButton* ToolWindow::button(const char* name) const
{
    return qobject_cast<QPushButton*>(control(name));
}

void ToolWindow::stopWork()
{
    for (ToolWork* work : findChildren<ToolWork*>(Qt::FindDirectChildrenOnly))
        work->stop();
}

void ToolWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (shown_)
        return;
    shown_ = true;
    QWidget* first = nextInFocusChain();
    while (first != this && !(first->focusPolicy() & Qt::TabFocus))
        first = first->nextInFocusChain();
    if (first != this)
        first->setFocus(Qt::TabFocusReason);
}

} // namespace quill
