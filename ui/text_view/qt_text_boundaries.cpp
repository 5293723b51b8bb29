/*
 * Finds the positions a caret may step to, the word around a position and the direction of a line.
 * Grapheme steps and word lookup cut a window of the line with AroundInLine, run Qt's boundary
 * finder on that copy, and add the window's start to turn its answer back into a buffer position.
 * Word steps scan the buffer's own units instead. A step that starts at a line's edge crosses the
 * break to the neighbouring line, and no call keeps state for the next.
 */
#include "ui/text_view/qt_text_boundaries.h"

#include "ui/qt_text.h"

#include <algorithm>
#include <QTextBoundaryFinder>

namespace quill
{

namespace
{

// Units on each side. The finder takes the end of its text for a boundary, so a longer cluster is
// stepped through in pieces.
constexpr std::size_t kGraphemeWindow = 64;
constexpr std::size_t kWordWindow = 4096;
// How far into a line its direction is looked for: a line with no strong
// character this far in reads left to right.
constexpr std::size_t kDirectionWindow = 4096;

// The punctuation that Qt's editors treat as a word of its own when they
// skip words.
bool IsWordSeparator(char16_t unit)
{
    // The underscore is not here, so foo_bar is passed in one step, while foo-bar takes three.
    switch (unit) {
    case u'.':
    case u',':
    case u'?':
    case u'!':
    case u'@':
    case u'#':
    case u'$':
    case u':':
    case u';':
    case u'-':
    case u'<':
    case u'>':
    case u'[':
    case u']':
    case u'(':
    case u')':
    case u'{':
    case u'}':
    case u'=':
    case u'/':
    case u'+':
    case u'%':
    case u'&':
    case u'^':
    case u'*':
    case u'\'':
    case u'"':
    case u'`':
    case u'~':
    case u'|':
    case u'\\':
        return true;
    default:
        return false;
    }
}

// Counts no-break spaces too, unlike IsBreakingSpace.
bool IsSpace(char16_t unit)
{
    return QChar::isSpace(unit);
}

} // namespace

LineWindow AroundInLine(const TextBuffer& buffer, std::size_t position, std::size_t reach)
{
    const std::size_t line = buffer.lineOf(position);
    const std::size_t lineStart = buffer.lineStart(line);
    const std::size_t lineEnd = buffer.lineEnd(line);
    // A position inside the line break counts as the line's end; this also keeps the unsigned
    // subtractions below from wrapping.
    position = std::clamp(position, lineStart, lineEnd);
    // Distances are compared, not positions, since position - reach could wrap below zero. With
    // reach 64 and a line from 100, position 120 starts the window at 100, and position 300 at
    // 236.
    std::size_t start = position - lineStart > reach ? position - reach : lineStart;
    std::size_t end = lineEnd - position > reach ? position + reach : lineEnd;
    // The window grows to take in the whole pair, so a side may hold one unit more than reach.
    if (start > lineStart && QChar::isLowSurrogate(buffer.at(start)))
        --start;
    if (end < lineEnd && QChar::isLowSurrogate(buffer.at(end)))
        ++end;
    return {start, ToQString(buffer.view(start, end - start))};
}

std::size_t QtTextBoundaries::nextGrapheme(const TextBuffer& buffer, std::size_t position) const
{
    if (position >= buffer.size())
        return buffer.size();
    const std::size_t line = buffer.lineOf(position);
    if (position >= buffer.lineEnd(line))
        return buffer.lineNext(line); // over the whole line break
    const LineWindow around = AroundInLine(buffer, position, kGraphemeWindow);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, around.text);
    finder.setPosition(static_cast<qsizetype>(position - around.start));
    const qsizetype next = finder.toNextBoundary();
    // The finder answers -1 when no boundary follows.
    return next < 0 ? buffer.lineEnd(line) : around.start + static_cast<std::size_t>(next);
}

std::size_t QtTextBoundaries::previousGrapheme(const TextBuffer& buffer, std::size_t position) const
{
    if (position == 0)
        return 0;
    const std::size_t line = buffer.lineOf(position);
    // Position 0 has returned already, so a line that starts here is not the first and line - 1
    // cannot wrap.
    if (position == buffer.lineStart(line))
        return buffer.lineEnd(line - 1);
    const LineWindow around = AroundInLine(buffer, position, kGraphemeWindow);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, around.text);
    finder.setPosition(static_cast<qsizetype>(position - around.start));
    const qsizetype previous = finder.toPreviousBoundary();
    return previous < 0 ? buffer.lineStart(line)
                        : around.start + static_cast<std::size_t>(previous);
}

std::size_t QtTextBoundaries::nextWord(const TextBuffer& buffer, std::size_t position) const
{
    const std::size_t line = buffer.lineOf(position);
    const std::size_t lineEnd = buffer.lineEnd(line);
    if (position >= lineEnd)
        return buffer.lineNext(line);
    // Over a run of separators or a run of word characters, then over the
    // spaces after it, as Qt's editors skip words; a step goes at most a
    // window's length, so it costs the same in a megabyte line.
    const std::size_t end = std::min(lineEnd, position + kWordWindow);
    // In "foo, bar" the steps from 0 stop at 3, 5 and 8: the comma ends the first, and the second
    // takes it with its space.
    if (IsWordSeparator(buffer.at(position))) {
        while (position < end && IsWordSeparator(buffer.at(position)))
            ++position;
    } else {
        while (position < end && !IsSpace(buffer.at(position)) &&
               !IsWordSeparator(buffer.at(position)))
            ++position;
    }
    while (position < end && IsSpace(buffer.at(position)))
        ++position;
    // A step cut short by the window never splits a surrogate pair.
    if (position < lineEnd && QChar::isLowSurrogate(buffer.at(position)))
        ++position;
    return position;
}

std::size_t QtTextBoundaries::previousWord(const TextBuffer& buffer, std::size_t position) const
{
    const std::size_t line = buffer.lineOf(position);
    const std::size_t lineStart = buffer.lineStart(line);
    if (position <= lineStart)
        return line == 0 ? 0 : buffer.lineEnd(line - 1);
    // The inner min keeps the subtraction from going below zero near the start of the buffer.
    const std::size_t start = std::max(lineStart, position - std::min(position, kWordWindow));
    // Spaces go first here, the reverse of nextWord, so a step back lands on the start of a run:
    // from 8 in "foo, bar" at 5, 3 and 0.
    while (position > start && IsSpace(buffer.at(position - 1)))
        --position;
    if (position > start && IsWordSeparator(buffer.at(position - 1))) {
        while (position > start && IsWordSeparator(buffer.at(position - 1)))
            --position;
    } else {
        while (position > start && !IsSpace(buffer.at(position - 1)) &&
               !IsWordSeparator(buffer.at(position - 1)))
            --position;
    }
    // The loops have moved back at least one unit by now, so there is a unit to read at position.
    if (position > lineStart && QChar::isLowSurrogate(buffer.at(position)))
        --position;
    return position;
}

// On a boundary the word after it is taken, and at the window's end the one before. In "foo bar",
// 5 and 7 both give 4 to 7, and 3 gives the space, 3 to 4.
std::pair<std::size_t, std::size_t> QtTextBoundaries::wordAt(const TextBuffer& buffer,
                                                             std::size_t position) const
{
    const LineWindow around = AroundInLine(buffer, position, kWordWindow);
    if (around.text.isEmpty())
        return {position, position};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, around.text);
    const qsizetype at = static_cast<qsizetype>(position - around.start);
    finder.setPosition(std::min(at, around.text.size()));
    qsizetype start =
        finder.isAtBoundary() && at < around.text.size() ? at : finder.toPreviousBoundary();
    // toPreviousBoundary may have moved the finder, so it is put back before looking ahead.
    finder.setPosition(std::min(at, around.text.size()));
    qsizetype end = finder.toNextBoundary();
    // No boundary lies past the end of the text, so the word that ends here is looked up
    // backwards.
    if (at == around.text.size()) {
        end = at;
        finder.setPosition(at);
        start = finder.toPreviousBoundary();
    }
    // A -1 from the finder would become a huge offset once cast, hence the floor at 0.
    return {around.start + static_cast<std::size_t>(std::max<qsizetype>(0, start)),
            around.start + static_cast<std::size_t>(std::max<qsizetype>(0, end))};
}

bool QtTextBoundaries::rightToLeft(const TextBuffer& buffer, std::size_t line) const
{
    return LineReadsRightToLeft(buffer, line);
}

// The row renderer asks this directly and rightToLeft() passes it on, so both get one answer.
bool LineReadsRightToLeft(const TextBuffer& buffer, std::size_t line)
{
    const std::size_t start = buffer.lineStart(line);
    const std::size_t end = std::min(buffer.lineEnd(line), start + kDirectionWindow);
    for (std::size_t i = start; i < end; ++i) {
        char32_t code = buffer.at(i);
        if (QChar::isHighSurrogate(buffer.at(i)) && i + 1 < end &&
            QChar::isLowSurrogate(buffer.at(i + 1)))
            code = QChar::surrogateToUcs4(buffer.at(i), buffer.at(i + 1));
        // Digits, spaces and most punctuation have no strong direction and are passed over: "123"
        // before a Hebrew letter still reads right to left. Arabic letters have a class of their
        // own, DirAL.
        switch (QChar::direction(code)) {
        case QChar::DirL:
            return false;
        case QChar::DirR:
        case QChar::DirAL:
            return true;
        default:
            break;
        }
    }
    return false;
}

} // namespace quill
