#pragma once

#include "core/text/editable_text.h"

#include <QAccessibleWidget>

namespace quill
{

class TextBox;

// What assistive tools see of a TextBox: an editable text with its name,
// its text and caret and selection, text by character, word and line, each
// character's rectangle, and set, insert, delete and replace. Boundaries are
// found around the offset asked about, so a query costs the same in a
// megabyte line as in a short one.
class TextBoxAccessible final : public QAccessibleWidget,
                                public QAccessibleTextInterface,
                                public QAccessibleEditableTextInterface
{
public:
    explicit TextBoxAccessible(TextBox* box);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;
    QString text(QAccessible::Text type) const override;
    void setText(QAccessible::Text type, const QString& text) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    TextBox* box() const;
    // The item (character, word, line...) that holds offset, as [start, end).
    std::pair<std::size_t, std::size_t> item(std::size_t offset,
                                             QAccessible::TextBoundaryType type) const;
    QString textOf(std::pair<std::size_t, std::size_t> range, int* startOffset,
                   int* endOffset) const;
};

// Makes TextBoxAccessible the accessible interface of every TextBox.
void InstallTextBoxAccessibility();

// Where a TextBox sends its accessibility events: QAccessible's own update
// unless replaced (tests replace it, since the offscreen platform drops
// every event). Returns the one replaced.
using AccessibilityNotifier = void (*)(QAccessibleEvent* event);
AccessibilityNotifier SetAccessibilityNotifier(AccessibilityNotifier notifier);
void NotifyAccessibility(QAccessibleEvent* event);
// Whether events would reach anyone: an active assistive tool, or a
// replaced notifier. Events copy the text they carry, so a megabyte edit
// makes them only then.
bool AccessibilityListens();
// Tells of an edit of the text of box: what it removed, as it was, and what
// it inserted; and of where the caret and the selection now are.
void NotifyTextChange(QObject* box, const EditableText& text, const TextChange& change,
                      const QString& removed);
void NotifyCaretAndSelection(QObject* box, const EditableText& text);

} // namespace quill
