// The raster engine's helper threads while the main window paints its first
// frame: one, and the pool's own number again once that frame is done, or
// once the window is gone unpainted. Work put off until the first frame: run
// once, after it and not before, and never for a window gone unpainted.
#include "ui/first_frame.h"

#include <memory>
#include <QEvent>
#include <QTest>
#include <QThreadPool>
#include <QWidget>
#include <vector>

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

    void workAfterTheFirstFrameRunsOnceAfterIt()
    {
        QWidget window;
        window.resize(200, 100);
        int painted = 0;
        std::vector<int> runs; // the frames painted when the work ran
        AfterFirstFrame(window, [&] { runs.push_back(painted); });
        PaintCounter counter(window, painted);
        QTest::qWait(10);
        QVERIFY(runs.empty());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(runs.size(), std::size_t{1});
        QVERIFY(runs.front() >= 1);
        window.repaint();
        QTest::qWait(10);
        QCOMPARE(runs.size(), std::size_t{1});
    }

    void workForAWindowGoneUnpaintedNeverRuns()
    {
        bool ran = false;
        {
            QWidget window;
            AfterFirstFrame(window, [&] { ran = true; });
        }
        QTest::qWait(10);
        QVERIFY(!ran);
    }

private:
    // Counts the window's paints, after any filter installed before it.
    class PaintCounter final : public QObject
    {
    public:
        PaintCounter(QWidget& window, int& painted) : painted_(painted)
        {
            window.installEventFilter(this);
        }

    protected:
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                ++painted_;
            return false;
        }

    private:
        int& painted_;
    };

    // Not the machine's own number, so that a pool merely left at its
    // default does not pass for one given back.
    const int size_ = QThreadPool::globalInstance()->maxThreadCount() + 3;
};

QTEST_MAIN(FirstFrameTest)
#include "first_frame_test.moc"
