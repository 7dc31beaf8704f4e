#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class RenderDevice;
}
class CameraView;
class Character;
class Overlay;
class ScreenImage;
class ScriptRegistry;

// Shows a room through one camera: the pre-rendered background copied into the back buffer,
// the camera's view transform, then the player and the foreground overlays in depth order.
class CameraDisplay {
public:
    CameraDisplay(platform::RenderDevice* device, CameraView* camera, Character* player, ScreenImage* backBuffer,
                  ScriptRegistry* scriptRegistry);
    // Frees the background and the images of the camera's overlays.
    ~CameraDisplay();
    CameraDisplay(const CameraDisplay&) = delete;
    CameraDisplay& operator=(const CameraDisplay&) = delete;

    // Loads the background and overlay images and sets the view transform; true even when an
    // image is missing.
    bool Activate();
    void Render();

    const ScreenImage* Background() const { return background_.get(); }

    // One drawing of a character (by its place in the list of feet) or of an overlay.
    struct DrawStep {
        enum class Kind { Character, Overlay };
        Kind kind;
        std::size_t index;
        bool operator==(const DrawStep&) const = default;
    };
    // Back to front: an overlay covers exactly the characters whose feet lie above its baseline.
    // Overlays behind every character are left to the background, but for items; with no
    // character at all, every overlay is drawn.
    static std::vector<DrawStep> DrawOrder(const std::vector<std::unique_ptr<Overlay>>& overlays,
                                           const std::vector<float>& feet);

private:
    void FitBackground(const std::string& file);
    void DrawCharactersAndOverlays();
    void DrawScripts();
    // Draws a character in the light of the floor he stands on.
    void RenderLit(Character& character);
    float FloorBrightnessUnder(const Character& character) const;
    // The player, unless the camera shows none, then the scripts' characters.
    std::vector<Character*> Characters() const;

    platform::RenderDevice* device_;
    CameraView* camera_;
    Character* player_;
    ScreenImage* backBuffer_;
    std::unique_ptr<ScreenImage> background_;
    ScriptRegistry* scriptRegistry_;
};
