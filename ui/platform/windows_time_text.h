#pragma once

#include "ui/platform/time_text.h"

#include <functional>
#include <windows.h>

namespace quill
{

// The time of day in the user's own time format, as the regional settings of
// Windows give it.
class WindowsTimeText final : public TimeText
{
public:
    using Clock = std::function<SYSTEMTIME()>;

    // The clock gives the local time; by default the system's.
    explicit WindowsTimeText(Clock clock = {});

    // The time text, or the empty text when the system cannot format it.
    QString Now() const override;

private:
    Clock clock_;
};

} // namespace quill
