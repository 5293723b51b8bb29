// The raster engine's helper threads while the main window paints its first
// frame: one, and the pool's own number again once that frame is done, or
// once the window is gone unpainted.
#include "ui/first_frame.h"

#include <memory>
#include <QTest>
#include <QThreadPool>
#include <QWidget>

using namespace quill;

class FirstFrameTest final : public QObject
{
    Q_OBJECT

private slots:
    void init() { QThreadPool::globalInstance()->setMaxThreadCount(size_); }

    void oneHelperUntilTheFirstFrameIsDone()
    {
        QWidget window;
        window.resize(200, 100);
        PaintFirstFrameWithOneHelper(window);
        QCOMPARE(QThreadPool::globalInstance()->maxThreadCount(), 1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(QThreadPool::globalInstance()->maxThreadCount(), size_);
        // Later frames leave the pool alone.
        QThreadPool::globalInstance()->setMaxThreadCount(size_ + 1);
        window.repaint();
        QTest::qWait(10);
        QCOMPARE(QThreadPool::globalInstance()->maxThreadCount(), size_ + 1);
    }

    void theWindowGoneUnpainted()
    {
        auto window = std::make_unique<QWidget>();
        PaintFirstFrameWithOneHelper(*window);
        QCOMPARE(QThreadPool::globalInstance()->maxThreadCount(), 1);
        window.reset();
        QCOMPARE(QThreadPool::globalInstance()->maxThreadCount(), size_);
    }

private:
    // Not the machine's own number, so that a pool merely left at its
    // default does not pass for one given back.
    const int size_ = QThreadPool::globalInstance()->maxThreadCount() + 3;
};

QTEST_MAIN(FirstFrameTest)
#include "first_frame_test.moc"
