#include "ui/text_view/char_advances.h"

#include <cmath>
#include <QChar>
#include <QString>

namespace quill
{

namespace
{

constexpr float kUnknown = -1.0F;
// As Qt's own text widgets: a tab stop every 80 pixels.
constexpr double kTabStop = 80.0;

bool IsRegionalIndicator(TextView text, std::size_t index)
{
    return index + 1 < text.size() && text[index] == 0xD83C && text[index + 1] >= 0xDDE6 &&
           text[index + 1] <= 0xDDFF;
}

// Whether an astral character is drawn as part of the emoji before it, as
// shaping draws a sequence: a person after a joiner, a skin tone, a tag of
// a subdivision flag, or the second letter of a flag.
bool JoinsThePictureBefore(TextView text, std::size_t index, char32_t code)
{
    if ((code >= 0x1F3FB && code <= 0x1F3FF) || (code >= 0xE0020 && code <= 0xE007F))
        return true;
    if (index > 0 && text[index - 1] == 0x200D)
        return true;
    if (code < 0x1F1E6 || code > 0x1F1FF)
        return false;
    std::size_t before = 0;
    while (index >= 2 * (before + 1) && IsRegionalIndicator(text, index - 2 * (before + 1)))
        ++before;
    return before % 2 == 1;
}

} // namespace

char16_t ShownUnit(char16_t unit)
{
    if (unit < 0x20 && unit != u'\t')
        return static_cast<char16_t>(0x2400 + unit);
    if (unit == 0x7F)
        return u'\u2421';
    if (unit == u'\u2028' || unit == u'\u2029')
        return u'\u2424';
    return unit;
}

CharAdvances::CharAdvances(const QFont& font)
    : font_(font), metrics_(font), tabStop_(kTabStop),
      lineHeight_(std::ceil(metrics_.lineSpacing())), ascent_(metrics_.ascent()),
      bmp_(0x10000, kUnknown)
{
}

CharAdvances CharAdvances::Fixed(double advance, double lineHeight)
{
    CharAdvances fixed{QFont()};
    fixed.lineHeight_ = lineHeight;
    fixed.ascent_ = lineHeight * 0.8;
    // Every entry known but a tab's and the surrogates', which keep their
    // own ways; a surrogate pair measures as two units of the fixed advance.
    for (std::size_t unit = 0; unit < fixed.bmp_.size(); ++unit)
        if (unit != u'\t' && !QChar::isSurrogate(static_cast<char32_t>(unit)))
            fixed.bmp_[unit] = static_cast<float>(advance);
    fixed.fixedAdvance_ = advance;
    return fixed;
}

double CharAdvances::ofUnit(char16_t unit) const
{
    // Joiners and variation selectors take no room of their own: they join
    // or choose the glyph of their neighbours; nor does a soft hyphen, which
    // a layout shows only where a line breaks at it.
    const bool joins = unit == 0x200D || unit == 0xFE0E || unit == 0xFE0F || unit == 0xAD;
    const auto advance =
        joins ? 0.0F : static_cast<float>(metrics_.horizontalAdvance(QChar(ShownUnit(unit))));
    // A lone surrogate is measured each time: its entry must stay unknown so
    // that a pair starting with it takes the slow way.
    if (!QChar::isSurrogate(unit))
        bmp_[unit] = advance;
    return advance;
}

bool CharAdvances::drawsSequencesJoined() const
{
    // Only where a face draws emoji sequences as one picture does shaping
    // join them; elsewhere each part shows, as wide as it is alone.
    if (joinsSequences_ < 0) {
        const QString family = QStringLiteral("\U0001F468\u200D\U0001F469\u200D\U0001F467");
        const QString person = QStringLiteral("\U0001F468");
        joinsSequences_ =
            metrics_.horizontalAdvance(family) < 2 * metrics_.horizontalAdvance(person) ? 1 : 0;
    }
    return joinsSequences_ == 1;
}

double CharAdvances::special(TextView text, std::size_t index, double x, std::size_t& units) const
{
    const char16_t unit = text[index];
    units = 1;
    if (unit == u'\t')
        return (std::floor(x / tabStop_) + 1) * tabStop_ - x;
    if (QChar::isHighSurrogate(unit) && index + 1 < text.size() &&
        QChar::isLowSurrogate(text[index + 1])) {
        units = 2;
        const char32_t code = QChar::surrogateToUcs4(unit, text[index + 1]);
        if (JoinsThePictureBefore(text, index, code) && drawsSequencesJoined())
            return 0.0;
        if (fixedAdvance_ >= 0)
            return 2 * fixedAdvance_;
        auto known = astral_.constFind(code);
        if (known == astral_.constEnd())
            known = astral_.insert(code, metrics_.horizontalAdvance(QString(
                                             reinterpret_cast<const QChar*>(&text[index]), 2)));
        return *known;
    }
    if (fixedAdvance_ >= 0)
        return fixedAdvance_;
    return ofUnit(unit);
}

} // namespace quill
