#pragma once

#include "core/text/text.h"
#include "ui/window_table.h"

#include <QWidget>

class QPushButton;

namespace quill
{

class AdvanceTables;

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
    // Sets the field's text in the text's own memory and gives the text
    // before back in its own.
    Text exchangeFieldText(const char* name, Text text);
    QPushButton* button(const char* name) const;
    // Gives up the work of a press still running beside the window, if any:
    // nothing of it reaches the fields or the pad.
    void stopWork();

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
