#pragma once

#include "ui/tool_window.h"

namespace quill
{

class AnsiCodePage;
class Pad;

// Hex To vb Code: hex digit pairs, tidied, become a chain of Chr(&H..) links.
class HexToVbCodeWindow final : public ToolWindow
{
    Q_OBJECT
public:
    HexToVbCodeWindow(Pad& pad, AdvanceTables& tables);
    void ok();

private:
    Pad& pad_;
};

// Text To vb Code: every character becomes a Chr link with its ANSI code.
class TextToVbCodeWindow final : public ToolWindow
{
    Q_OBJECT
public:
    TextToVbCodeWindow(Pad& pad, const AnsiCodePage& codePage, AdvanceTables& tables);
    void ok();

private:
    Pad& pad_;
    const AnsiCodePage& codePage_;
};

// Get Count: the number of characters of a text.
class GetCountWindow final : public ToolWindow
{
    Q_OBJECT
public:
    GetCountWindow(Pad& pad, AdvanceTables& tables);
    void get();

private:
    Pad& pad_;
};

} // namespace quill
