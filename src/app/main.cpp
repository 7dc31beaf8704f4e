#include <cstring>
#include <string>

#include "app/Shell.h"
#include "platform/Log.h"
#include "platform/sdl/SdlPlatform.h"

int main(int argc, char** argv)
{
    platform::SdlOptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--windowed") == 0) {
            options.windowed = true;
        } else {
            platform::LogError(std::string("unknown option ") + argv[i] + " (known: --windowed)");
            return 2;
        }
    }

    std::string error;
    std::unique_ptr<platform::Platform> platform = platform::CreateSdlPlatform(options, &error);
    if (!platform) {
        // Exiting 0 here would tell scripts the game ran; it never opened.
        platform::LogError("cannot open the game window: " + error);
        return 1;
    }

    Shell shell(platform.get());
    shell.Start();
    const int code = shell.Run();
    shell.Shutdown();
    return code;
}
