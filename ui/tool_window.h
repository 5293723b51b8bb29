#pragma once

#include "core/text/text.h"

#include <QWidget>
#include <span>

class QPushButton;

namespace quill
{

class AdvanceTables;

enum class ControlKind {
    Label,
    CentredLabel,
    SingleLineBox, // single-line text box, scrolling sideways
    MultiLineBox,  // multi-line text box without scroll bars, wrapping long lines
    Button,
    ColourSwatch,
};

// One row of a window's control table, geometry in twips.
struct ControlRow {
    ControlKind kind;
    const char* name;
    TextView text; // caption or design text
    int left;
    int top;
    int width;
    int height;
    int tabIndex;
    const char* label = nullptr; // the label that names a field or a swatch
    TextView hint = {};          // what a field or a swatch is for, as its tooltip
};

struct WindowTable {
    const char* name;
    TextView caption;
    int clientWidth;
    int clientHeight;
    std::span<const ControlRow> controls;
};

// A tool window: a parentless top-level window of fixed size built from its
// control table, with title and close button only, deleted when closed so the
// next opening shows the design values. The focus starts on the first control
// of the tab order that can take it; there is no default and no cancel button.
class ToolWindow : public QWidget
{
    Q_OBJECT

public:
    // Its text boxes measure with the tables of their font from tables.
    ToolWindow(const WindowTable& table, AdvanceTables& tables);

    // The table the window was built from.
    const WindowTable& table() const { return table_; }

    // A control of the table, by name; asking for a name the table lacks is
    // a programming error.
    QWidget* control(const char* name) const;
    // A text box's text, line breaks as CR LF.
    Text fieldText(const char* name) const;
    void setFieldText(const char* name, TextView text);
    QPushButton* button(const char* name) const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* createControl(const ControlRow& row);
    void fitFont();

    const WindowTable& table_;
    AdvanceTables& tables_;
    bool shown_ = false;
};

} // namespace quill
