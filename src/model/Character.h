#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/AnimatedModel.h"
#include "model/AnimationList.h"
#include "model/CharacterProfile.h"
#include "model/ContactShadow.h"
#include "nav/Point2.h"
#include "nav/WalkPath.h"
#include "platform/Math.h"
#include "platform/RenderDevice.h"

class CharacterAssets;
class SoundPlayer;

namespace platform {
class XDataObject;
class XDocument;
} // namespace platform

// An animated figure standing on the floor plane y = 0: it faces a direction about the y axis
// and walks in straight lines at a fixed speed, segment by segment along a path given in screen
// pixels. Walking and animation advance only when the character is drawn.
class Character {
public:
    static constexpr std::int32_t kSpeed = 4;

    // The sound player may be null: the character then neither adds nor removes sounds. Files
    // come through `assets` when given (borrowed; it must outlive the character).
    Character(platform::RenderDevice* device, SoundPlayer* soundPlayer, CharacterAssets* assets = nullptr);
    ~Character();
    Character(const Character&) = delete;
    Character& operator=(const Character&) = delete;

    // Reads the profile, its model, animations and sounds. Returns true; a character reads
    // one profile, later calls change nothing.
    bool LoadProfile(const std::string& fileName);

    void SetPosition(float x, float y, float z);
    void FaceTowards(float x, float y, float z);
    void SetAnimation(std::int32_t animationIndex);
    // The clip that poses the character while it stands with no animation of its own (after a
    // walk or a Stop); without one it shows the model file's pose then. An index no clip has
    // means none.
    void SetIdleAnimation(std::int32_t animationIndex);
    // Ends the walk and the animation and shows the model file's pose; the path stays.
    void Stop();
    // Starts a straight walk to the floor point under the pixel or, while walking, moves it on.
    void WalkStraight(std::int32_t animationIndex, float screenX, float screenY);
    // Takes the path (null changes nothing) and starts on its first segment.
    void FollowPath(std::unique_ptr<WalkPath> path);
    void NextSegment();
    bool IsWalking() const { return walking_ != 0; }
    // The clip `animationIndex` may be shown at one pose every `stepMs` while the scene is
    // still: for a clip that moves the figure by well under a pixel in that time (measured with
    // bench/model/idle_motion), the frames in between would show nothing a player could see.
    void SetStillStep(std::int32_t animationIndex, std::uint32_t stepMs);
    // Whether nothing else moves (set before each Render by whoever draws the scene).
    void SetSceneStill(bool still) { sceneStill_ = still; }

    // The floor point under a pixel; `out` is left as it was when the pixel's line misses the
    // floor. Returns true.
    bool ScreenToGround(platform::Vec3* out, float screenX, float screenY) const;
    // The pixel of a world point, in whole pixels. Returns true.
    bool WorldToScreen(Point2* out, float x, float y, float z) const;
    bool GetScreenPosition(Point2* out) const;
    // How tall the figure stands on screen from its feet to the top of its head, in pixels.
    float ScreenHeight() const;
    void Render();

    const platform::Vec3& Position() const { return position_; }
    const platform::Vec3& WalkTarget() const { return walkTarget_; }
    const platform::Matrix& Rotation() const { return rotation_; }
    const platform::Matrix& World() const { return world_; }
    std::uint32_t WalkDuration() const { return walkDuration_; }
    AnimationClip* CurrentClip() const { return currentClip_; }
    WalkPath* Path() const { return path_.get(); }
    AnimatedModel* Model() const { return model_.get(); }
    AnimationList& Animations() { return animations_; }
    const std::vector<ProfileSound>& ProfileSounds() const { return profileSounds_; }

private:
    void ReadProfile(const platform::XDataObject& profile, std::vector<std::string>* problems);
    void ReadAnimations(const platform::XDataObject& list, std::vector<std::string>* problems);
    void ReadSounds(const platform::XDataObject& list, std::vector<std::string>* problems);
    // Names the other sound that an entry's id already finds; empty when there is none.
    std::string SoundHolding(const ProfileSound& sound) const;
    void StartSegment(const PathSegment& segment);
    void PoseIdle();
    void SetTranslation();
    // The clock value the clip is shown at: now, or the start of its step in a still scene.
    std::uint32_t SampleTime(const AnimationClip& clip) const;

    std::shared_ptr<const platform::XDocument> profileDocument_;
    platform::RenderDevice* device_;
    CharacterAssets* assets_;
    std::unique_ptr<AnimatedModel> model_;
    AnimationList animations_;
    AnimationClip* currentClip_ = nullptr;
    AnimationClip* idleClip_ = nullptr;
    bool idling_ = false; // the idle clip has been started since the character last moved
    std::unique_ptr<WalkPath> path_;
    SoundPlayer* soundPlayer_;
    std::vector<ProfileSound> profileSounds_;
    platform::Vec3 segmentStart_;
    platform::Vec3 position_;
    platform::Vec3 walkTarget_;
    platform::Vec3 forward_{0.0f, 0.0f, -1.0f};
    platform::Matrix rotation_ = platform::Matrix::Identity();
    platform::Matrix translation_ = platform::Matrix::Identity();
    platform::Matrix world_ = platform::Matrix::Identity();
    std::int32_t walking_ = 0;
    std::int32_t stillStepClip_ = -1;
    std::uint32_t stillStepMs_ = 0;
    bool sceneStill_ = false;
    std::int32_t speed_ = kSpeed;
    std::uint32_t walkStartTime_ = 0;
    std::uint32_t walkDuration_ = 0;
    bool profileRead_ = false;
    platform::Plane groundPlane_;
    ContactShadow shadow_;
};
