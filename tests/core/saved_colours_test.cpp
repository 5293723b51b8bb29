#include "core/settings/saved_colours.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace quill
{
namespace
{

constexpr ColourValue kRed = ColourValue::Rgb(0xFF, 0, 0);
constexpr ColourValue kNavy = ColourValue::Rgb(0, 0, 0x80);

std::string Narrow(TextView text)
{
    return std::string(text.begin(), text.end());
}

std::string Lower(TextView text)
{
    std::string name = Narrow(text);
    std::ranges::transform(name, name.begin(), [](char c) {
        return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    });
    return name;
}

// A store in memory that applies a change as the file store does: each value
// replaces the stored one, unless its keepIf keeps what is there.
class MemoryStore final : public SettingsStore
{
public:
    Text Read(TextView, TextView section, TextView key) const override
    {
        const auto found = values_.find(Lower(section) + "/" + Lower(key));
        return found == values_.end() ? Text() : found->second;
    }
    SaveResult Save(const SettingsChange& change, std::chrono::milliseconds) override
    {
        ++saves;
        for (const SettingsValue& value : change.values) {
            Text& stored = values_[Lower(change.section) + "/" + Lower(value.key)];
            if (!value.keepIf || !value.keepIf(stored))
                stored = value.text;
        }
        return {};
    }
    void put(TextView section, TextView key, TextView text)
    {
        values_[Lower(section) + "/" + Lower(key)] = Text(text);
    }

    int saves = 0;

private:
    std::map<std::string, Text> values_;
};

// The pad's pair, as the main window keeps it.
SavedColours PadColours()
{
    return SavedColours(settings::kPadSection, {settings::kPadTextColour, settings::kPadTextColour},
                        {settings::kPadBackgroundRead, settings::kPadBackgroundWritten});
}

// A change as "KEY=TEXT", with "?" after a value that keeps a good stored colour.
std::vector<std::string> Describe(const SettingsChange& change)
{
    std::vector<std::string> values;
    for (const SettingsValue& value : change.values)
        values.push_back(Narrow(value.key) + "=" + Narrow(value.text) + (value.keepIf ? "?" : ""));
    return values;
}

TEST(SavedColours, WritesOnlyWhatChangedOrWasNotAColour)
{
    struct Case {
        const char* name;
        const char16_t* text;       // stored under TxtC, or null for nothing
        const char16_t* background; // stored under TxtBC, or null for nothing
        ColourValue textNow;
        ColourValue backgroundNow;
        std::vector<std::string> change;
    };
    const Case cases[] = {
        {"nothing changed", u"255", u"0", kRed, kBlack, {}},
        {"blanks around a stored number", u" 255 ", u"0", kRed, kBlack, {}},
        {"text changed", u"255", u"0", kNavy, kBlack, {"TxtC=8388608"}},
        {"background changed", u"255", u"0", kRed, kNavy, {"TxtBC=8388608"}},
        {"both changed", u"255", u"0", kNavy, kRed, {"TxtC=8388608", "TxtBC=255"}},
        {"first run, defaults",
         nullptr,
         nullptr,
         kSystemWindowText,
         kSystemWindowBackground,
         {"TxtC=-2147483640?", "TxtBC=-2147483643?"}},
        {"first run, a colour picked",
         nullptr,
         nullptr,
         kNavy,
         kSystemWindowBackground,
         {"TxtC=8388608", "TxtBC=-2147483643?"}},
        {"not a number", u"red", u"0", kSystemWindowText, kBlack, {"TxtC=-2147483640?"}},
        {"a number that is no colour",
         u"16777216",
         u"0",
         kSystemWindowText,
         kBlack,
         {"TxtC=-2147483640?"}},
        {"empty", u"", u"0", kSystemWindowText, kBlack, {"TxtC=-2147483640?"}},
    };
    for (const Case& c : cases) {
        MemoryStore store;
        if (c.text)
            store.put(u"S1", u"TxtC", c.text);
        if (c.background)
            store.put(u"S1", u"TxtBC", c.background);
        SavedColours colours = PadColours();
        colours.Read(store, 0, kSystemWindowText);
        colours.Read(store, 1, kSystemWindowBackground);
        const SettingsChange change = colours.Changes(c.textNow, c.backgroundNow);
        EXPECT_EQ(Describe(change), c.change) << c.name;
        EXPECT_EQ(change.application, Text(u"QuillApp")) << c.name;
        EXPECT_EQ(change.section, Text(u"S1")) << c.name;
    }
}

TEST(SavedColours, ReadGivesTheStoredColourOrNothing)
{
    MemoryStore store;
    store.put(u"s1", u"txtbc", u"255");
    store.put(u"S1", u"TxtC", u"-1");
    SavedColours colours = PadColours();
    EXPECT_EQ(colours.Read(store, 0, kSystemWindowText), std::nullopt);
    EXPECT_EQ(colours.Read(store, 1, kSystemWindowBackground), kRed);
}

// What a window saved is what it compares with next: saving the same colours
// again writes nothing, a new one only itself.
TEST(SavedColours, ComparesWithWhatItLastSaved)
{
    MemoryStore store;
    SavedColours colours = PadColours();
    colours.Read(store, 0, kSystemWindowText);
    colours.Read(store, 1, kSystemWindowBackground);
    const SettingsChange first = colours.Changes(kNavy, kSystemWindowBackground);
    ASSERT_TRUE(store.Save(first, {}).saved());
    colours.Saved(first);
    EXPECT_TRUE(colours.Changes(kNavy, kSystemWindowBackground).values.empty());
    EXPECT_EQ(Describe(colours.Changes(kNavy, kRed)), std::vector<std::string>{"TxtBC=255"});
}

// Two first runs at once: the copy that changed nothing stores the defaults
// only where the other has not stored a colour of its own by then.
TEST(SavedColours, DefaultsNeverReplaceAnotherCopysColour)
{
    MemoryStore store;
    SavedColours idle = PadColours();
    SavedColours busy = PadColours();
    for (SavedColours* colours : {&idle, &busy}) {
        colours->Read(store, 0, kSystemWindowText);
        colours->Read(store, 1, kSystemWindowBackground);
    }
    ASSERT_TRUE(store.Save(busy.Changes(kNavy, kSystemWindowBackground), {}).saved());
    ASSERT_TRUE(store.Save(idle.Changes(kSystemWindowText, kSystemWindowBackground), {}).saved());
    EXPECT_EQ(store.Read(u"QuillApp", u"S1", u"TxtC"), Text(u"8388608"));
    EXPECT_EQ(store.Read(u"QuillApp", u"S1", u"TxtBc"), Text(u"-2147483643"));
}

} // namespace
} // namespace quill
