// worldbuild --quality draft|final --out DIR [--no-cache] [--preview PNGDIR] CONTENTDIR
#include <cstdio>
#include <cstring>
#include <string>

#include "BuildContext.h"
#include "WorldBuilder.h"

namespace {

// Returns 2 for a bad command line, which main passes on as the exit code, distinct from the 1 of
// a failed build.
int Usage()
{
    std::fprintf(stderr,
                 "usage: worldbuild [--quality draft|final] --out DIR [--no-cache] [--preview PNGDIR] CONTENTDIR\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    WorldBuilder::Options options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // An option missing its value fails this test and the ones after it, and so ends in the
        // usage message.
        if (arg == "--quality" && i + 1 < argc) {
            std::string q = argv[++i];
            if (q == "draft")
                options.quality = Quality::Draft;
            else if (q == "final")
                options.quality = Quality::Final;
            else
                return Usage();
        } else if (arg == "--out" && i + 1 < argc) {
            options.outDir = argv[++i];
        } else if (arg == "--preview" && i + 1 < argc) {
            options.previewDir = argv[++i];
            // Asking for previews also turns the cache off, wherever the option stands on the
            // line.
            options.useCache = false;
        } else if (arg == "--no-cache") {
            options.useCache = false;
        } else if (!arg.empty() && arg[0] != '-' && options.contentDir.empty()) {
            // Only the first plain argument is taken; a second one finds the directory already set
            // and is rejected.
            options.contentDir = arg;
        } else {
            return Usage();
        }
    }
    if (options.outDir.empty() || options.contentDir.empty()) return Usage();
    return WorldBuilder(options).Run() ? 0 : 1;
}
