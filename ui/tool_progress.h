#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

class QProgressBar;
class QPushButton;

namespace quill
{

// A tool's progress, shown in the tool window itself: a panel over the
// window's controls with a bar and a Cancel button. While it shows, the
// controls under it take no input, so the tool window is given over to the
// work, as to a window modal to it; and since no window opens, the keyboard
// stays where the user is, typing in the pad meanwhile or waiting at the tool.
// Cancel and Esc cancel.
class ToolProgress final : public QWidget
{
    Q_OBJECT

public:
    explicit ToolProgress(QWidget& window);

    // Covers the window's controls, the keyboard in the window going to Cancel.
    void cover();
    // Gives the controls back, the keyboard to the control that had it.
    void uncover();
    // permille: how far the work has come, of 1000.
    void setPermille(int permille);

signals:
    void cancelled();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& window_;
    QProgressBar* bar_;
    QPushButton* cancel_;
    std::vector<QPointer<QWidget>> covered_;
    QPointer<QWidget> focusBefore_;
};

} // namespace quill
