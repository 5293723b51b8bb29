#include "ui/tool_progress.h"

#include <QEvent>
#include <QKeyEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace quill
{

namespace
{

constexpr int kPermille = 1000;

} // namespace

ToolProgress::ToolProgress(QWidget& window)
    : QWidget(&window), window_(window), bar_(new QProgressBar(this)),
      cancel_(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("ToolProgress"));
    setAccessibleName(window.windowTitle());
    // Opaque, in the window's own colour, over the controls it covers.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    bar_->setRange(0, kPermille);
    bar_->setTextVisible(false);
    bar_->setAccessibleName(QStringLiteral("Progress"));
    cancel_->setObjectName(QStringLiteral("Cancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(bar_);
    layout->addWidget(cancel_);
    layout->addStretch();
    connect(cancel_, &QPushButton::clicked, this, &ToolProgress::cancelled);
    hide();
    window_.installEventFilter(this);
}

void ToolProgress::cover()
{
    // 1. The control with the keyboard, to give it back.
    focusBefore_ = window_.focusWidget();
    // 2. The controls under the panel take no input.
    covered_.clear();
    for (QWidget* control : window_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (control != this && control->isEnabled()) {
            control->setEnabled(false);
            covered_.emplace_back(control);
        }
    // 3. The panel over the whole window, Cancel with the window's keyboard;
    //    a window in the background stays there.
    setGeometry(window_.rect());
    raise();
    show();
    cancel_->setFocus(Qt::OtherFocusReason);
}

void ToolProgress::uncover()
{
    hide();
    for (const QPointer<QWidget>& control : covered_)
        if (control)
            control->setEnabled(true);
    covered_.clear();
    if (focusBefore_ && focusBefore_->isEnabled())
        focusBefore_->setFocus(Qt::OtherFocusReason);
}

void ToolProgress::setPermille(int permille)
{
    bar_->setValue(permille);
}

void ToolProgress::keyPressEvent(QKeyEvent* event)
{
    // Esc, which Cancel passes on, cancels as in a dialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        emit cancelled();
    else
        QWidget::keyPressEvent(event);
}

bool ToolProgress::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_ && event->type() == QEvent::Resize)
        setGeometry(window_.rect());
    return QWidget::eventFilter(watched, event);
}

} // namespace quill
