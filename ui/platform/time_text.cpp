#include "time_text.h"

namespace quill
{

LocaleTimeText::LocaleTimeText(QLocale locale, Clock clock)
    : locale_(std::move(locale)), format_(TimeFormat(locale_)), clock_(std::move(clock))
{
}

QString LocaleTimeText::Now() const
{
    return locale_.toString(clock_(), format_);
}

QString LocaleTimeText::TimeFormat(const QLocale& locale)
{
    // The long format is the one with seconds; drop its time-zone letters
    // ('t' outside quoted text) and the blanks they leave behind.
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString result;
    bool quoted = false;
    for (QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (!quoted && c == QLatin1Char('t'))
            continue;
        result += c;
    }
    result = result.trimmed();
    while (result.contains(QLatin1String("  ")))
        result.replace(QLatin1String("  "), QLatin1String(" "));
    return result;
}

} // namespace quill
