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
    : metrics_(font), tabStop_(kTabStop), lineHeight_(std::ceil(metrics_.lineSpacing())),
      ascent_(metrics_.ascent()), bmp_(0x10000, kUnknown)
{
}

double CharAdvances::ofUnit(char16_t unit) const
{
    const auto advance = static_cast<float>(metrics_.horizontalAdvance(QChar(ShownUnit(unit))));
    // A lone surrogate is measured each time: its entry must stay unknown so
    // that a pair starting with it takes the slow way.
    if (!QChar::isSurrogate(unit))
        bmp_[unit] = advance;
    return advance;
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
        auto known = astral_.constFind(code);
        if (known == astral_.constEnd())
            known = astral_.insert(code, metrics_.horizontalAdvance(QString(
                                             reinterpret_cast<const QChar*>(&text[index]), 2)));
        return *known;
    }
    return ofUnit(unit);
}

} // namespace quill
