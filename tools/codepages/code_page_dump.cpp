// Prints the code of each of the 65,536 UTF-16 units in one built-in code page,
// one per line, for generate_code_pages.py --check-dump.
#include "core/codepages/code_page_table.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CODE-PAGE\n", argv[0]);
        return 2;
    }
    const quill::CodePageTable page(std::atoi(argv[1]));
    for (unsigned unit = 0; unit < 0x10000; ++unit)
        std::printf("%d\n", page.Code(static_cast<char16_t>(unit)));
    return 0;
}
