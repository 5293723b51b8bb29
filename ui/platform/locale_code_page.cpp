/*
 * Maps a locale to the number of its Windows ANSI code page. The language decides, with script and
 * territory consulted only where the language alone leaves a choice.
 */
#include "ui/platform/locale_code_page.h"

namespace quill
{

// Makes the same choices as CodePageOf in iconv_ansi_code_page.cpp; a change to one must be made
// in the other for the two to agree.
int AnsiCodePageOf(const QLocale& locale)
{
    switch (locale.language()) {
    case QLocale::Albanian:
    case QLocale::Croatian:
    case QLocale::Czech:
    case QLocale::Hungarian:
    case QLocale::Polish:
    case QLocale::Romanian:
    case QLocale::Slovak:
    case QLocale::Slovenian:
        return 1250;
    case QLocale::Bosnian:
    case QLocale::Serbian:
        // Any script but Cyrillic gives 1250, so Serbian in Latin script does not get 1251.
        return locale.script() == QLocale::CyrillicScript ? 1251 : 1250;
    case QLocale::Belarusian:
    case QLocale::Bulgarian:
    case QLocale::Kazakh:
    case QLocale::Kyrgyz:
    case QLocale::Macedonian:
    case QLocale::Mongolian:
    case QLocale::Russian:
    case QLocale::Tatar:
    case QLocale::Ukrainian:
        return 1251;
    case QLocale::Greek:
        return 1253;
    case QLocale::Turkish:
    case QLocale::Azerbaijani:
        return 1254;
    case QLocale::Hebrew:
    case QLocale::Yiddish:
        return 1255;
    case QLocale::Arabic:
    case QLocale::Persian:
    case QLocale::Urdu:
        return 1256;
    case QLocale::Estonian:
    case QLocale::Latvian:
    case QLocale::Lithuanian:
        return 1257;
    case QLocale::Vietnamese:
        return 1258;
    case QLocale::Thai:
        return 874;
    case QLocale::Japanese:
        return 932;
    case QLocale::Korean:
        return 949;
    case QLocale::Chinese:
        // Script comes before territory: Simplified Chinese in Hong Kong gives 936, and Hong Kong
        // gives 950 only when neither script is set.
        if (locale.script() == QLocale::TraditionalChineseScript)
            return 950;
        if (locale.script() == QLocale::SimplifiedChineseScript)
            return 936;
        switch (locale.territory()) {
        case QLocale::Taiwan:
        case QLocale::HongKong:
        case QLocale::Macao:
            return 950;
        default:
            return 936;
        }
    // Languages not listed above, English among them, fall back to 1252.
    default:
        return 1252;
    }
}

} // namespace quill
