#include "ui/swatch.h"

#include "ui/system_colours.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace quill
{

namespace
{

// The colour as a screen reader says it: its red, green and blue as the
// swatch shows them, and for a colour of the desktop's palette, which one.
QString ColourDescription(ColourValue colour)
{
    const QColor shown = ToQColor(colour);
    QString text = QStringLiteral("Colour: red %1, green %2, blue %3")
                       .arg(shown.red())
                       .arg(shown.green())
                       .arg(shown.blue());
    if (colour.isSystem())
        text += QStringLiteral(", the system colour %1").arg(colour.systemIndex());
    return text;
}

// Assistive technology sees a swatch as the button it acts as.
class SwatchAccessible final : public QAccessibleWidget
{
public:
    explicit SwatchAccessible(Swatch* swatch) : QAccessibleWidget(swatch, QAccessible::Button) {}

    // What the swatch is for, then the colour it shows, which a screen
    // reader has no other way to learn.
    QString text(QAccessible::Text kind) const override
    {
        const QString text = QAccessibleWidget::text(kind);
        if (kind != QAccessible::Description)
            return text;
        const QString colour = ColourDescription(static_cast<Swatch*>(widget())->colour());
        return text.isEmpty() ? colour : text + QStringLiteral(". ") + colour;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    // The click is queued, as a push button's accessible press is: the
    // colour dialog it opens is modal, and the caller must not wait inside
    // this call until the dialog closes.
    void doAction(const QString& action) override
    {
        if (action != pressAction())
            return;
        auto* swatch = static_cast<Swatch*>(widget());
        QMetaObject::invokeMethod(
            swatch, [swatch] { emit swatch->clicked(); }, Qt::QueuedConnection);
    }
};

QAccessibleInterface* SwatchAccessibleFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("quill::Swatch") && object && object->isWidgetType())
        return new SwatchAccessible(static_cast<Swatch*>(object));
    return nullptr;
}

} // namespace

Swatch::Swatch(QWidget* parent) : QWidget(parent)
{
    static const bool registered = (QAccessible::installFactory(SwatchAccessibleFactory), true);
    Q_UNUSED(registered);
    setFocusPolicy(Qt::StrongFocus);
}

void Swatch::setColour(ColourValue colour)
{
    if (colour == colour_)
        return;
    colour_ = colour;
    update();
    // The colour is part of the accessible description.
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

void Swatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), ToQColor(colour_));
    painter.setPen(palette().color(QPalette::Shadow));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void Swatch::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

void Swatch::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier)
        emit clicked();
    else
        QWidget::keyPressEvent(event);
}

} // namespace quill
