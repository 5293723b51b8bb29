#pragma once

#include "parse_window.h"

namespace quill
{

class StringMiddleWindow final : public ParseWindow
{
    Q_OBJECT
public:
    explicit StringMiddleWindow(Pad& pad);
};

class StringAfterWindow final : public ParseWindow
{
    Q_OBJECT
public:
    explicit StringAfterWindow(Pad& pad);
};

class StringBeforeWindow final : public ParseWindow
{
    Q_OBJECT
public:
    explicit StringBeforeWindow(Pad& pad);
};

class StartAndLengthWindow final : public ParseWindow
{
    Q_OBJECT
public:
    explicit StartAndLengthWindow(Pad& pad);
};

class ReplaceStringWindow final : public ParseWindow
{
    Q_OBJECT
public:
    explicit ReplaceStringWindow(Pad& pad);
};

} // namespace quill
