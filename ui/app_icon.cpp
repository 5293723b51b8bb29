/*
 * Builds one icon from two embedded XPM images, each listed under its size.
 */
#include "ui/app_icon.h"

namespace quill
{

QIcon AppIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/quillmarsh/icon-32.xpm"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/quillmarsh/icon-16.xpm"), QSize(16, 16));
    return icon;
}

} // namespace quill
