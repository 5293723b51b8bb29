#include "ui/app_icon.h"

#include <QPixmap>

namespace quill
{

namespace
{

// An XPM file is C: the pixels are compiled in and read straight from these
// arrays. Opened as files, each would first be offered to every image
// plugin installed, which loads the plugins (and their libraries) to ask
// whether they read it: more than a millisecond before the window shows.
#include "ui/resources/icon-16.xpm"
#include "ui/resources/icon-32.xpm"

} // namespace

QIcon AppIcon()
{
    QIcon icon;
    icon.addPixmap(QPixmap(quillmarsh_32));
    icon.addPixmap(QPixmap(quillmarsh_16));
    return icon;
}

} // namespace quill
