// How far a standing character's idle animation moves him on screen between two samples of
// his clip, for several sampling steps: the measure behind showing idle animation at a lower
// rate when nothing else moves. Marlo stands at her place in her room's first camera, on the
// headless device and clock; the figure printed is the largest move of any vertex, in pixels of
// the 1024x768 screen, over ten seconds of her clip (standing, or the clip index given; a
// profile file named after it puts that character at her place instead).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "GoTo.h"
#include "app/Game.h"
#include "app/Shell.h"
#include "model/AnimatedModel.h"
#include "model/Character.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

constexpr int kStanding = 1; // the profiles' standing clip
constexpr int kSeconds = 10;

std::vector<platform::Vec3> ScreenVertices(platform::RenderDevice& device, Character& character)
{
    std::vector<platform::Vec3> out;
    const SkinnedMeshContainer* mesh = character.Model()->MeshContainer();
    const platform::Matrix view = device.GetTransform(platform::TransformKind::View);
    const platform::Matrix projection = device.GetTransform(platform::TransformKind::Projection);
    const platform::Matrix identity = platform::Matrix::Identity();
    for (const platform::MeshVertex& v : mesh->skinnedMesh->vertices)
        out.push_back(platform::Project(v.position, device.GetViewport(), projection, view, identity));
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    namespace fs = std::filesystem;
    const char* data = std::getenv("KORVATH_DATA");
    if (!data || !fs::exists(fs::path(data) / "Marlo Room.x")) {
        std::fprintf(stderr, "idle_motion: needs KORVATH_DATA naming a built world\n");
        return 77;
    }
    fs::current_path(data);
    platform::HeadlessPlatform headless;
    Shell shell(&headless);
    shell.Start();
    GoTo(*shell.GetGame(), "Marlo Room.x", 1, 500, 650);
    shell.UpdateFrame();
    shell.RenderFrame();
    platform::RenderDevice& device = headless.Device();
    Character marlo(&device, nullptr);
    marlo.LoadProfile(argc > 2 ? argv[2] : "Marlo Character Profile.x");
    if (!marlo.Model() || !marlo.Model()->MeshContainer()) return 1;
    marlo.SetPosition(15.0f, 0.0f, -975.0f);
    marlo.FaceTowards(-35.0f, 0.0f, -1050.0f);
    marlo.SetAnimation(argc > 1 ? std::atoi(argv[1]) : kStanding);
    // One pose every 16 ms of the clip's clock.
    std::vector<std::vector<platform::Vec3>> poses;
    for (int ms = 0; ms <= kSeconds * 1000; ms += 16) {
        device.BeginScene();
        marlo.Render();
        device.EndScene();
        poses.push_back(ScreenVertices(device, marlo));
        headless.AdvanceClock(16);
    }
    float top = 1e9f, bottom = -1e9f;
    for (const platform::Vec3& p : poses.front()) {
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    std::printf("the figure stands %.0f pixels tall\n", bottom - top);
    for (int frames : {1, 2, 3, 4, 6}) {
        float most = 0;
        for (std::size_t i = 0; i + frames < poses.size(); i += frames)
            for (std::size_t v = 0; v < poses[i].size(); ++v) {
                const float dx = poses[i + frames][v].x - poses[i][v].x, dy = poses[i + frames][v].y - poses[i][v].y;
                most = std::max(most, std::sqrt(dx * dx + dy * dy));
            }
        std::printf("a pose every %3d ms (%4.1f a second): a vertex moves at most %.2f pixels from one to the next\n",
                    16 * frames, 1000.0 / (16 * frames), most);
    }
    return 0;
}
