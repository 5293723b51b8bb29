#include "ui/platform/windows_time_text.h"

#include <iterator>

namespace quill
{

WindowsTimeText::WindowsTimeText(Clock clock) : clock_(std::move(clock)) {}

QString WindowsTimeText::Now() const
{
    SYSTEMTIME time{};
    const SYSTEMTIME* at = nullptr; // the current local time
    if (clock_) {
        time = clock_();
        at = &time;
    }
    // The user's time format, read afresh each time, so a change in the
    // regional settings shows at the next tick.
    wchar_t text[128];
    const int length = GetTimeFormatEx(LOCALE_NAME_USER_DEFAULT, 0, at, nullptr, text,
                                       static_cast<int>(std::size(text)));
    if (length <= 1)
        return {};
    return QString::fromWCharArray(text, length - 1);
}

} // namespace quill
