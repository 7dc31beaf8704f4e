// Decodes arbitrary bytes as an image file (the own DDS decoder and the general-purpose path for
// TGA, PNG, BMP and JPEG) and as a sound file, and converts what decodes to 32-bit pixels.
#include <cstddef>
#include <cstdint>

#include "platform/Image.h"
#include "platform/SoundFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    if (core::Outcome<platform::DecodedImage> image = platform::DecodeImageMemory(data, size)) {
        const std::vector<std::uint32_t> argb = platform::ToArgb(image.Value());
        volatile std::uint32_t sink = 0;
        for (std::uint32_t pixel : argb)
            sink = sink ^ pixel;
    }
    platform::Milliseconds duration = 0;
    (void)platform::ReadSoundDurationMemory(data, size, &duration, &error);
    return 0;
}
