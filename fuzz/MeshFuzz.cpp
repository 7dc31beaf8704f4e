// Reads arbitrary bytes as a character's model file (frames, skinned mesh, materials and the
// textures they name, read from the current directory) and draws it in two poses.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "model/AnimatedModel.h"
#include "platform/Math.h"
#include "platform/headless/HeadlessPlatform.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    (void)fuzzinput::Platform();
    fuzzinput::QuietGameLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = fuzzinput::WriteInput(data, size, "model.x");
    AnimatedModel model(&fuzzinput::Platform().Device());
    model.Load(path);
    const platform::Matrix moved = platform::MatrixTranslation(3.0f, 0.0f, -2.0f);
    for (const platform::Matrix* world : {static_cast<const platform::Matrix*>(nullptr), &moved}) {
        model.SetWorldMatrix(world);
        model.Render();
    }
    model.ResetPose();
    return 0;
}
