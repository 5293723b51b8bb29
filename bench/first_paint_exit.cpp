// Linked into the start-up benchmark's programs only: ends the program once
// its maximised main window has been painted for the first time, so a whole
// process can be timed from exec to its first frame.
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace
{

class FirstPaintExit final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(object);
        if (!done_ && event->type() == QEvent::Paint && widget && widget->isWindow() &&
            widget->isMaximized()) {
            done_ = true;
            // After this paint has reached the screen.
            QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        }
        return false;
    }

private:
    bool done_ = false;
};

void InstallFirstPaintExit()
{
    QCoreApplication::instance()->installEventFilter(
        new FirstPaintExit(QCoreApplication::instance()));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallFirstPaintExit)
