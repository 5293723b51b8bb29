#include "ui/startup_preload.h"

#include <QFontDatabase>
#include <QStringList>
#include <QThreadPool>

namespace quill
{

StartupPreload::StartupPreload()
{
    QThreadPool::globalInstance()->start([this] {
        // The first question to the database reads it whole.
        (void)QFontDatabase::families();
        done_.release();
    });
}

StartupPreload::~StartupPreload()
{
    done_.acquire();
}

} // namespace quill
