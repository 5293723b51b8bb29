#include "ui/app_identity.h"

#include <QGuiApplication>

namespace quill
{

void SetApplicationIdentity()
{
    // The build defines the version and the launcher's ID from the project's own.
    QCoreApplication::setApplicationName(QStringLiteral("quillmarsh"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUILL_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral(QUILL_DESKTOP_ID));
}

} // namespace quill
