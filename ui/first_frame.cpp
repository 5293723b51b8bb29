#include "ui/first_frame.h"

#include <QEvent>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace quill
{

namespace
{

// The raster engine's fills share the application's global pool.
class FirstFramePool final : public QObject
{
public:
    explicit FirstFramePool(QWidget& window)
        : QObject(&window), window_(window), size_(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool::globalInstance()->setMaxThreadCount(1);
        window_.installEventFilter(this);
    }

    ~FirstFramePool() override { restore(); }

    FirstFramePool(const FirstFramePool&) = delete;
    FirstFramePool& operator=(const FirstFramePool&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The window itself is painted first in a frame, which has ended
        // by the time the events posted now are handled.
        if (watched == &window_ && event->type() == QEvent::Paint) {
            window_.removeEventFilter(this);
            QTimer::singleShot(0, this, &QObject::deleteLater);
        }
        return false;
    }

private:
    void restore() { QThreadPool::globalInstance()->setMaxThreadCount(size_); }

    QWidget& window_;
    const int size_;
};

class FirstFrameWork final : public QObject
{
public:
    FirstFrameWork(QWidget& window, std::function<void()> work)
        : QObject(&window), window_(window), work_(std::move(work))
    {
        window_.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // As above: the events posted now come after the frame.
        if (watched == &window_ && event->type() == QEvent::Paint) {
            window_.removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                work_();
                deleteLater();
            });
        }
        return false;
    }

private:
    QWidget& window_;
    std::function<void()> work_;
};

} // namespace

void PaintFirstFrameWithOneHelper(QWidget& window)
{
    new FirstFramePool(window);
}

void AfterFirstFrame(QWidget& window, std::function<void()> work)
{
    new FirstFrameWork(window, std::move(work));
}

} // namespace quill
