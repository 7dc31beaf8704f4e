// xdump: prints what an X file holds.
//   xdump FILE            the object tree: template, name, members, children
//   xdump --summary FILE  objects per template, and each mesh's vertex and face counts
//   xdump --all FILE      the tree with every array element (the tree shows the first 16)
// Exit code 0 on a readable file; 1 with one line on stderr naming the file, the place and
// what was expected otherwise; 2 on a wrong command line.
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/xfile/XReader.h"
#include "platform/xfile/XTreePrinter.h"

int main(int argc, char** argv)
{
    bool summary = false;
    std::size_t maxElements = 16;
    const char* file = nullptr;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--summary") {
            summary = true;
        } else if (arg == "--all") {
            maxElements = 0;
        } else if (!file && (arg.empty() || arg[0] != '-')) {
            file = argv[i];
        } else {
            file = nullptr;
            break;
        }
    }
    if (!file) {
        std::fprintf(stderr, "usage: xdump [--summary | --all] FILE\n");
        return 2;
    }
    platform::XReader reader;
    platform::XReadOutcome result = reader.ReadFile(file);
    if (!result.Ok()) {
        std::fprintf(stderr, "xdump: %s\n", result.Reason().c_str());
        return 1;
    }
    std::string text = summary ? platform::XTreePrinter::Summary(*result.Value())
                               : platform::XTreePrinter::Tree(*result.Value(), maxElements);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}
