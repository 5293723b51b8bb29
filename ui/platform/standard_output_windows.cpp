#include "ui/platform/console_text.h"
#include "ui/platform/standard_output.h"

#include <algorithm>
#include <windows.h>

namespace quill
{

namespace
{

class WindowsConsoleCalls final : public ConsoleCalls
{
public:
    ~WindowsConsoleCalls() override
    {
        if (opened_ != INVALID_HANDLE_VALUE)
            CloseHandle(opened_);
    }

    Output standardOutput() override
    {
        const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
        if (output == nullptr || output == INVALID_HANDLE_VALUE)
            return Output::Missing;
        SetLastError(NO_ERROR);
        const DWORD type = GetFileType(output);
        if (type == FILE_TYPE_UNKNOWN && GetLastError() != NO_ERROR)
            return Output::Missing;
        // A character device is a console when it has a console mode; NUL,
        // for one, has none.
        DWORD mode = 0;
        target_ = output;
        if (type == FILE_TYPE_CHAR && GetConsoleMode(output, &mode))
            return Output::Console;
        return Output::Stream;
    }

    bool attachParentConsole() override
    {
        if (!AttachConsole(ATTACH_PARENT_PROCESS))
            return false;
        // Attaching leaves the standard handles as they were: the console's
        // screen buffer is opened by its own name.
        opened_ = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
        target_ = opened_;
        return opened_ != INVALID_HANDLE_VALUE;
    }

    bool writeConsole(const std::u16string& text) override
    {
        return writeAll(text.data(), text.size(), [&](const char16_t* from, DWORD count) {
            DWORD written = 0;
            return WriteConsoleW(target_, from, count, &written, nullptr) ? written : 0;
        });
    }

    bool writeStream(const std::string& bytes) override
    {
        return writeAll(bytes.data(), bytes.size(), [&](const char* from, DWORD count) {
            DWORD written = 0;
            return WriteFile(target_, from, count, &written, nullptr) ? written : 0;
        });
    }

private:
    // Writes in pieces a console takes at once, until all is written or a
    // write writes nothing.
    template <typename Unit, typename Write>
    static bool writeAll(const Unit* data, std::size_t size, Write write)
    {
        constexpr std::size_t kPiece = 8192;
        while (size > 0) {
            const auto count = static_cast<DWORD>(std::min(size, kPiece));
            const DWORD written = write(data, count);
            if (written == 0)
                return false;
            data += written;
            size -= written;
        }
        return true;
    }

    HANDLE target_ = INVALID_HANDLE_VALUE;
    HANDLE opened_ = INVALID_HANDLE_VALUE;
};

} // namespace

bool WriteStandardOutput(const QString& text)
{
    WindowsConsoleCalls calls;
    return WriteConsoleText(calls, text);
}

} // namespace quill
