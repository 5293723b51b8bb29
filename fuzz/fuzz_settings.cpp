// The settings file reader and writer.
#include "fuzz_input.h"
#include "ini_document.h"

using namespace quill;
using namespace quill::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Text text = ToText(data, size);
    IniDocument document = IniDocument::Parse(text);
    const Text written = document.Serialize();
    const IniDocument reread = IniDocument::Parse(written);
    Check(reread.Serialize() == written, "a file read and written back reads the same");
    for (auto [section, key] :
         {std::pair{u"S1", u"TxtC"}, std::pair{u"s1", u"TXTBC"}, std::pair{u"S2", u"Pic1"}})
        Check(reread.Value(section, key) == document.Value(section, key),
              "values survive a rewrite");

    // A save reads back under any case, and leaves other keys alone.
    const Text before = document.Value(u"S2", u"Pic2");
    if (document.SetValue(u"S1", u"TxtBC", u"-2147483643")) {
        Check(document.Value(u"s1", u"txtbc") == u"-2147483643", "saved value reads back");
        Check(IniDocument::Parse(document.Serialize()).Value(u"S1", u"TxtBc") == u"-2147483643",
              "saved value survives the file");
        Check(document.Value(u"S2", u"Pic2") == before, "other keys untouched");
    }
    return 0;
}
