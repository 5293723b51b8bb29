/*
 * Picks the ANSI code page for a locale and converts text to and from a named page with iconv.
 * Code() answers for one character, from a table that convert() fills as characters are first
 * asked for; Decode() turns a run of bytes into text. Both share a pair of converters opened at
 * the first need. A failed open is not an error to the caller: question marks or U+FFFD stand in
 * for what cannot be converted.
 */
#include "iconv_ansi_code_page.h"

#include <cerrno>
#include <iconv.h>

namespace quill
{

namespace
{

constexpr std::int16_t kQuestionMark = 63;

// Language decides first; script, and for Chinese then territory, settles the languages written in
// more than one way.
int CodePageOf(const QLocale& locale)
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
        // An explicit script outranks the territory: Traditional Chinese in Singapore gives 950.
        // The territory counts only when the script is neither of these two.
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
    default:
        return 1252;
    }
}

} // namespace

std::string AnsiCodePageName(const QLocale& locale)
{
    return "CP" + std::to_string(CodePageOf(locale));
}

// iconv_open reports failure as -1, so that value marks a converter that is not open and must not
// be closed.
struct IconvAnsiCodePage::Converters {
    iconv_t encode = reinterpret_cast<iconv_t>(-1);
    iconv_t decode = reinterpret_cast<iconv_t>(-1);

    ~Converters()
    {
        if (encode != reinterpret_cast<iconv_t>(-1))
            iconv_close(encode);
        if (decode != reinterpret_cast<iconv_t>(-1))
            iconv_close(decode);
    }
};

IconvAnsiCodePage::IconvAnsiCodePage(std::string codePageName) : name_(std::move(codePageName)) {}

// Defined here, where Converters is complete, because unique_ptr cannot delete the type that the
// header only declares.
IconvAnsiCodePage::~IconvAnsiCodePage() = default;

IconvAnsiCodePage::Converters& IconvAnsiCodePage::converters() const
{
    // Tested on the pointer, not on the converters, so a failed open is remembered and not tried
    // again. Either direction can fail without the other.
    if (!converters_) {
        converters_ = std::make_unique<Converters>();
        // iconv_open takes the target first. Naming the byte order keeps a byte order mark out of
        // the output and fixes the layout that convert() and Decode() rely on.
        converters_->encode = iconv_open(name_.c_str(), "UTF-16LE");
        converters_->decode = iconv_open("UTF-16LE", name_.c_str());
    }
    return *converters_;
}

std::int16_t IconvAnsiCodePage::Code(char16_t character) const
{
    // ASCII skips both the table and iconv, so it works even when the page cannot be opened.
    if (character < 0x80)
        return static_cast<std::int16_t>(character);
    if (!codes_) {
        // One entry for each char16_t value, 128 KB in all, so it is made only once a character
        // beyond ASCII turns up.
        codes_ = std::make_unique<std::array<std::int16_t, 0x10000>>();
        codes_->fill(kUnknown);
    }
    // A reference, so that the assignment below stores the result in the table. Question marks for
    // failures are kept too.
    std::int16_t& code = (*codes_)[character];
    if (code == kUnknown)
        code = convert(character);
    return code;
}

std::int16_t IconvAnsiCodePage::convert(char16_t character) const
{
    // Each half of a surrogate pair on its own is no character of any code page.
    if (character >= 0xD800 && character <= 0xDFFF)
        return kQuestionMark;
    iconv_t encode = converters().encode;
    if (encode == reinterpret_cast<iconv_t>(-1))
        return kQuestionMark;
    // Low byte first, as UTF-16LE needs: U+20AC becomes AC 20.
    char in[2] = {static_cast<char>(character & 0xFF), static_cast<char>(character >> 8)};
    unsigned char out[8];
    char* inPtr = in;
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t inLeft = sizeof in;
    std::size_t outLeft = sizeof out;
    // Puts the converter back in its initial state, so nothing left from an earlier character
    // affects this one.
    iconv(encode, nullptr, nullptr, nullptr, nullptr);
    std::size_t result = iconv(encode, &inPtr, &inLeft, &outPtr, &outLeft);
    std::size_t written = sizeof out - outLeft;
    // A result above zero counts characters that iconv converted irreversibly, so an approximation
    // is refused as well.
    if (result == static_cast<std::size_t>(-1) || result > 0 || inLeft != 0)
        return kQuestionMark; // not representable, or only by a substitute
    if (written == 1)
        return static_cast<std::int16_t>(out[0]);
    // The lead byte goes on top, and codes from 0x8000 up turn negative: U+3042 in CP932 is 82 A0,
    // which gives -32096. Single bytes stay positive, up to 255.
    if (written == 2)
        return static_cast<std::int16_t>((out[0] << 8) | out[1]);
    return kQuestionMark;
}

Text IconvAnsiCodePage::Decode(std::string_view bytes) const
{
    iconv_t decode = converters().decode;
    Text text;
    if (decode == reinterpret_cast<iconv_t>(-1)) {
        for (char byte : bytes)
            text +=
                static_cast<unsigned char>(byte) < 0x80 ? static_cast<char16_t>(byte) : u'\uFFFD';
        return text;
    }
    iconv(decode, nullptr, nullptr, nullptr, nullptr);
    // iconv wants a pointer to non-const input, hence the copy.
    std::string input(bytes);
    char* inPtr = input.data();
    std::size_t inLeft = input.size();
    // Each pass yields at most 128 UTF-16 units. A full buffer gives E2BIG with inPtr already
    // moved on, so the next pass simply continues from there.
    while (inLeft > 0) {
        char buffer[256];
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        std::size_t result = iconv(decode, &inPtr, &inLeft, &outPtr, &outLeft);
        for (char* c = buffer; c + 1 < outPtr; c += 2)
            text += static_cast<char16_t>(static_cast<unsigned char>(c[0]) |
                                          (static_cast<unsigned char>(c[1]) << 8));
        // What came before the bad byte has been added above, so the order holds. Skipping one
        // byte keeps the loop moving, also for a lead byte cut off at the end of the input.
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // A byte with no character in this code page.
            text += u'\uFFFD';
            ++inPtr;
            --inLeft;
        }
    }
    return text;
}

} // namespace quill
