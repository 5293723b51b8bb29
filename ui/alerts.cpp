/*
 * Words the out-of-memory warning around the name it is given and shows it modally, returning once
 * the user closes the box.
 */
#include "ui/alerts.h"

#include "ui/qt_text.h"

#include <QMessageBox>

namespace quill
{

void MessageBoxAlerts::outOfMemory(QWidget* window, TextView making)
{
    QMessageBox::warning(window, QStringLiteral("Out of Memory"),
                         QStringLiteral("There is not enough memory for %1. The pad and the "
                                        "fields are as they were.")
                             .arg(ToQString(making)));
}

} // namespace quill
