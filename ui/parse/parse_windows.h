/*
 * Declares five final ParseWindow classes, which differ in the text job they do. Each is
 * constructed with a Pad reference and has a static Table() that gives its window table, so the
 * table can be had without creating the window.
 */
#pragma once

#include "ui/parse/parse_window.h"

namespace quill
{

class StringMiddleWindow final : public ParseWindow
{
    Q_OBJECT
public:
    explicit StringMiddleWindow(Pad& pad);
    static const WindowTable& Table();
};

class StringAfterWindow final : public ParseWindow
{
    Q_OBJECT
public:
    explicit StringAfterWindow(Pad& pad);
    static const WindowTable& Table();
};

class StringBeforeWindow final : public ParseWindow
{
    Q_OBJECT
public:
    explicit StringBeforeWindow(Pad& pad);
    static const WindowTable& Table();
};

class StartAndLengthWindow final : public ParseWindow
{
    Q_OBJECT
public:
    explicit StartAndLengthWindow(Pad& pad);
    static const WindowTable& Table();
};

class ReplaceStringWindow final : public ParseWindow
{
    Q_OBJECT
public:
    explicit ReplaceStringWindow(Pad& pad);
    static const WindowTable& Table();
};

} // namespace quill
