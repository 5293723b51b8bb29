#pragma once

#include <functional>
#include <QLocale>
#include <QString>
#include <QTime>

namespace quill
{

// The current time of day as text.
class TimeText
{
public:
    virtual ~TimeText() = default;
    virtual QString Now() const = 0;
};

// The time of day in a locale's own time format, with hours, minutes and
// seconds and without date or time zone: 2:05:09 PM for en_US, 14:05:09 for de_DE.
class LocaleTimeText final : public TimeText
{
public:
    using Clock = std::function<QTime()>;

    explicit LocaleTimeText(QLocale locale = QLocale::system(), Clock clock = &QTime::currentTime);

    QString Now() const override;

    // The locale's long time format with its time-zone part taken out.
    static QString TimeFormat(const QLocale& locale);
    // A time format without its time zone, the brackets and separators that
    // belong to it, and letters the formatter does not know.
    static QString WithoutZone(const QString& format);

private:
    QLocale locale_;
    QString format_;
    Clock clock_;
};

} // namespace quill
