/*
 * Answers Qt's accessibility queries about a TextBox from its model and view, and sends change
 * events the other way. Once the factory is installed, Qt gets a TextBoxAccessible for a box; that
 * object keeps no state of its own, so an answer reflects the text at the time of the call.
 * Offsets arrive as int, and negative ones are raised to 0 before they become size_t. Lookups
 * around an offset go through item() and then textOf(); edits go through replaceText() into
 * TextBox::replaceFromOutside. The Notify functions share one replaceable function pointer for the
 * whole process.
 */
#include "ui/text_view/text_box_accessible.h"

#include "ui/qt_text.h"
#include "ui/text_view/text_box.h"

#include <algorithm>
#include <climits>
#include <mutex>
#include <utility>

namespace quill
{

namespace
{

// A null result lets Qt go on to its other factories. The cast goes by type, so a subclass of
// TextBox is served too.
QAccessibleInterface* TextBoxFactory(const QString&, QObject* object)
{
    if (auto* box = qobject_cast<TextBox*>(object))
        return new TextBoxAccessible(box);
    return nullptr;
}

// Qt's accessibility interface counts in int, the text in size_t. A position beyond INT_MAX is
// held there, so 3,000,000,000 becomes 2,147,483,647 and not a negative offset.
int ToOffset(std::size_t position)
{
    return static_cast<int>(std::min<std::size_t>(position, INT_MAX));
}

// Returns a reference, so that SetAccessibilityNotifier can swap the pointer in place. As a static
// inside the function it is set before its first use, whatever the order in which other statics
// are built.
AccessibilityNotifier& Notifier()
{
    static AccessibilityNotifier notifier = &QAccessible::updateAccessibility;
    return notifier;
}

} // namespace

AccessibilityNotifier SetAccessibilityNotifier(AccessibilityNotifier notifier)
{
    return std::exchange(Notifier(), notifier);
}

void NotifyAccessibility(QAccessibleEvent* event)
{
    // The events made below live on the stack, so a notifier may use the pointer during the call
    // but must not keep it.
    Notifier()(event);
}

bool AccessibilityListens()
{
    return QAccessible::isActive() || Notifier() != &QAccessible::updateAccessibility;
}

// Must run after the edit: the inserted text is read from the buffer at change.position, where it
// now stands, while the removed text is gone from there and has to be passed in. Swapping 3 units
// for 5 sends one update event, not a removal and an insertion; a change that does neither sends
// nothing.
void NotifyTextChange(QObject* box, const EditableText& text, const TextChange& change,
                      const QString& removed)
{
    const int position = static_cast<int>(std::min<std::size_t>(change.position, INT_MAX));
    const QString inserted = ToQString(text.buffer().view(change.position, change.inserted));
    if (change.removed > 0 && change.inserted > 0) {
        QAccessibleTextUpdateEvent updated(box, position, removed, inserted);
        NotifyAccessibility(&updated);
    } else if (change.removed > 0) {
        QAccessibleTextRemoveEvent removedEvent(box, position, removed);
        NotifyAccessibility(&removedEvent);
    } else if (change.inserted > 0) {
        QAccessibleTextInsertEvent insertedEvent(box, position, inserted);
        NotifyAccessibility(&insertedEvent);
    }
}

void NotifyCaretAndSelection(QObject* box, const EditableText& text)
{
    QAccessibleTextCursorEvent caret(box, static_cast<int>(text.caret()));
    NotifyAccessibility(&caret);
    if (text.hasSelection()) {
        QAccessibleTextSelectionEvent selection(box, static_cast<int>(text.selectionStart()),
                                                static_cast<int>(text.selectionEnd()));
        NotifyAccessibility(&selection);
    }
}

void InstallTextBoxAccessibility()
{
    static std::once_flag installed;
    std::call_once(installed, [] { QAccessible::installFactory(&TextBoxFactory); });
}

TextBoxAccessible::TextBoxAccessible(TextBox* box)
    : QAccessibleWidget(box, QAccessible::EditableText)
{
}

TextBox* TextBoxAccessible::box() const
{
    return static_cast<TextBox*>(widget());
}

void* TextBoxAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // Each interface is a separate base with its own address inside the object. The result travels
    // as void*, so it must be cast to the exact base first; a plain this would point Qt at the
    // wrong part.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State TextBoxAccessible::state() const
{
    // As QLineEdit and QPlainTextEdit give theirs. Qt's state has no flag of
    // its own for one line: a field is an editable text without multiLine,
    // and a platform bridge says no more of it than it says of a QLineEdit.
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.multiLine = box()->mode() != TextBox::Mode::SingleLine;
    state.selectableText = true;
    return state;
}

QString TextBoxAccessible::text(QAccessible::Text type) const
{
    if (type == QAccessible::Value)
        return ToQString(box()->model().text());
    return QAccessibleWidget::text(type);
}

void TextBoxAccessible::setText(QAccessible::Text type, const QString& text)
{
    if (type != QAccessible::Value)
        return QAccessibleWidget::setText(type, text);
    // Takes the way of a paste and not TextBox::setText, so line breaks are made CR LF here, where
    // setText would keep them as given.
    replaceText(0, characterCount(), text);
}

void TextBoxAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    const EditableText& text = box()->model();
    if (selectionIndex != 0 || !text.hasSelection()) {
        *startOffset = *endOffset = 0;
        return;
    }
    *startOffset = ToOffset(text.selectionStart());
    *endOffset = ToOffset(text.selectionEnd());
}

int TextBoxAccessible::selectionCount() const
{
    return box()->model().hasSelection() ? 1 : 0;
}

void TextBoxAccessible::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void TextBoxAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        box()->model().setCaret(box()->model().caret());
}

void TextBoxAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    // Raised to 0 before the cast: -1 turned straight into size_t would be the largest value
    // instead of the start.
    box()->model().setSelection(static_cast<std::size_t>(std::max(0, startOffset)),
                                static_cast<std::size_t>(std::max(0, endOffset)));
    box()->ensureCaretVisible();
}

int TextBoxAccessible::cursorPosition() const
{
    return ToOffset(box()->model().caret());
}

void TextBoxAccessible::setCursorPosition(int position)
{
    box()->model().setCaret(static_cast<std::size_t>(std::max(0, position)));
    box()->ensureCaretVisible();
}

QString TextBoxAccessible::text(int startOffset, int endOffset) const
{
    const TextBuffer& text = box()->model().buffer();
    // start is capped at the size first, since std::clamp needs a lower bound no greater than the
    // upper. With 10 units, 8 to 20 gives [8, 10), and a reversed 8 to 3 gives an empty string, as
    // end is raised to start.
    const auto start =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(0, startOffset)), text.size());
    const auto end = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(0, endOffset)),
                                             start, text.size());
    return ToQString(text.view(start, end - start));
}

int TextBoxAccessible::characterCount() const
{
    return ToOffset(box()->model().size());
}

std::pair<std::size_t, std::size_t>
TextBoxAccessible::item(std::size_t offset, QAccessible::TextBoundaryType type) const
{
    const EditableText& text = box()->model();
    const TextBuffer& buffer = text.buffer();
    offset = std::min(offset, text.size());
    switch (type) {
    case QAccessible::CharBoundary: {
        // The character an offset stands in, also where it lies inside one
        // (between CR and LF, or within a surrogate pair), so that no two
        // characters overlap.
        if (offset >= text.size())
            return {offset, offset};
        const TextBoundaries& boundaries = box()->editor().boundaries();
        // Stepping forward and then back finds both ends from anywhere inside. With CR at 4 and LF
        // at 5, offset 5 goes on to 6 and back to 4, giving [4, 6), the same as offset 4.
        const std::size_t end = boundaries.nextGrapheme(buffer, offset);
        return {boundaries.previousGrapheme(buffer, end), end};
    }
    case QAccessible::WordBoundary: {
        // A line break is an item of its own between the words of two lines.
        const std::size_t line = buffer.lineOf(offset);
        // In a line of ab, CR, LF, the line end is 2 and the next line starts at 4, so offsets 2
        // and 3 both give [2, 4).
        if (offset >= buffer.lineEnd(line) && offset < buffer.lineNext(line))
            return {buffer.lineEnd(line), buffer.lineNext(line)};
        return box()->editor().boundaries().wordAt(buffer, offset);
    }
    case QAccessible::NoBoundary:
        return {0, text.size()};
    case QAccessible::LineBoundary: {
        // A line is the row on screen, as Qt's text widgets give it: up to
        // the white space a wrapped row breaks after, or up to the line break.
        const Row row = box()->rowAt(offset);
        return {row.start, RowTextEnd(buffer, row)};
    }
    case QAccessible::SentenceBoundary:
    case QAccessible::ParagraphBoundary:
        break;
    }
    // A paragraph with its line break, as the stock text widgets give it.
    const std::size_t line = buffer.lineOf(offset);
    return {buffer.lineStart(line), buffer.lineNext(line)};
}

QString TextBoxAccessible::textOf(std::pair<std::size_t, std::size_t> range, int* startOffset,
                                  int* endOffset) const
{
    *startOffset = ToOffset(range.first);
    *endOffset = ToOffset(range.second);
    return text(*startOffset, *endOffset);
}

QString TextBoxAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const
{
    return textOf(item(static_cast<std::size_t>(std::max(0, offset)), boundaryType), startOffset,
                  endOffset);
}

QString TextBoxAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const
{
    const auto here = item(static_cast<std::size_t>(std::max(0, offset)), boundaryType);
    if (here.first == 0) {
        *startOffset = *endOffset = 0;
        return {};
    }
    // The unit just before this item belongs to the previous one, so looking it up gives that item
    // whole. In ab, CR, LF, cd by paragraph, offset 5 lies in [4, 6), and unit 3 gives [0, 4).
    return textOf(item(here.first - 1, boundaryType), startOffset, endOffset);
}

QString TextBoxAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const
{
    auto here = item(static_cast<std::size_t>(std::max(0, offset)), boundaryType);
    if (boundaryType == QAccessible::LineBoundary) {
        // The next row starts past the space or the line break this one
        // leaves out.
        const TextBuffer& buffer = box()->model().buffer();
        const Row row = box()->rowAt(here.first);
        // Looking up the end of the row's text would find the same row again. In ab, CR, LF, cd,
        // the row [0, 2) reaches its line's end, so the search goes on from 4; a row that wraps
        // inside its line goes on from row.end.
        here.second = row.end < buffer.lineEnd(row.line) ? row.end : buffer.lineNext(row.line);
    }
    if (here.second >= box()->model().size()) {
        *startOffset = *endOffset = characterCount();
        return {};
    }
    return textOf(item(here.second, boundaryType), startOffset, endOffset);
}

QRect TextBoxAccessible::characterRect(int offset) const
{
    const QRect inViewport = box()->characterRect(static_cast<std::size_t>(std::max(0, offset)));
    // The box answers in viewport coordinates and Qt wants screen ones. The viewport's origin is
    // mapped, not the box's, since a frame can set them apart; offsetAtPoint applies the reverse
    // mapping.
    return inViewport.translated(box()->viewport()->mapToGlobal(QPoint(0, 0)));
}

int TextBoxAccessible::offsetAtPoint(const QPoint& point) const
{
    return ToOffset(box()->positionAt(box()->viewport()->mapFromGlobal(point)));
}

void TextBoxAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    box()->model().setSelection(static_cast<std::size_t>(std::max(0, endIndex)),
                                static_cast<std::size_t>(std::max(0, startIndex)));
    box()->ensureCaretVisible();
}

QString TextBoxAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    // The whole text has one format: the box's font and colours, named as
    // Qt's own text widgets name them.
    (void)offset;
    *startOffset = 0;
    *endOffset = characterCount();
    const QFont font = box()->font();
    QString family = font.families().value(0, font.family());
    // The backslash has to come first: handled later, it would double the ones added for the other
    // characters. A family A;B comes out as A\;B.
    for (const char* special : {"\\", ":", ";", ",", "="})
        family.replace(QLatin1String(special), QLatin1String("\\") + QLatin1String(special));
    const auto rgb = [](const QColor& colour) {
        return QStringLiteral("rgb(%1,%2,%3)")
            .arg(colour.red())
            .arg(colour.green())
            .arg(colour.blue());
    };
    const QPalette& colours = box()->palette();
    QString attributes = QStringLiteral("font-family:\"%1\";").arg(family);
    // In whole points, as Qt gives it: -1 for a font sized in pixels.
    if (const int points = font.pointSize(); points != 0)
        attributes += QStringLiteral("font-size:%1pt;").arg(points);
    attributes += QStringLiteral("font-style:%1;")
                      .arg(font.italic() ? QStringLiteral("italic") : QStringLiteral("normal"));
    attributes += QStringLiteral("font-weight:%1;").arg(static_cast<int>(font.weight()));
    attributes += QStringLiteral("color:%1;").arg(rgb(colours.color(QPalette::Text)));
    attributes += QStringLiteral("background-color:%1;").arg(rgb(colours.color(QPalette::Base)));
    return attributes;
}

void TextBoxAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, {});
}

void TextBoxAccessible::insertText(int offset, const QString& text)
{
    replaceText(offset, offset, text);
}

void TextBoxAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    // Text from an assistive tool comes in like a paste.
    const std::size_t size = box()->model().size();
    const auto start =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(0, startOffset)), size);
    // Equal offsets remove nothing, which is how insertText works; an end before start is raised
    // to start and so acts the same way.
    const auto end =
        std::clamp<std::size_t>(static_cast<std::size_t>(std::max(0, endOffset)), start, size);
    box()->replaceFromOutside(start, end - start, ToText(text));
}

} // namespace quill
