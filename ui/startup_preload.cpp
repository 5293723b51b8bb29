#include "ui/startup_preload.h"

#include <QFontDatabase>
#include <QStringList>
#include <QThreadPool>

namespace quill
{

StartupPreload::StartupPreload()
{
#ifdef Q_OS_WIN
    // On Windows the database is read through the system's font calls, and
    // read from a second thread while the first one makes windows the two
    // can wait on each other: under Wine one start in a few hung so. There
    // it is read where it is first asked for, as without this.
    done_.release();
#else
    QThreadPool::globalInstance()->start([this] {
        // The first question to the database reads it whole.
        (void)QFontDatabase::families();
        done_.release();
    });
#endif
}

StartupPreload::~StartupPreload()
{
    done_.acquire();
}

} // namespace quill
