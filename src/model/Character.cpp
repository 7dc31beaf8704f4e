/*
 * Reads a character from a profile file and then moves, poses and draws it. The profile gives a
 * model first, then clips bound to that model's frames and sounds registered with the player.
 * Render drives everything else: it advances the current clip, moves the walk on, falls back to
 * the idle clip when the figure rests, and builds the world matrix from the result. A walk runs
 * from one floor point to another by elapsed time, and its end starts the next segment of the
 * path, if there is one.
 */
#include "model/Character.h"

#include <algorithm>

#include <cmath>
#include <limits>

#include "input/SoundPlayer.h"
#include "model/CharacterAssets.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/xfile/XFile.h"

namespace {

constexpr float kTwoPi = 6.2831855f;

// A pixel coordinate truncated toward zero and taken as an unsigned 32-bit number (so a point
// left of or above the screen wraps to a very large one), without undefined conversions.
float WholePixel(float value)
{
    // Converting NaN or infinity to an integer is undefined, so such values become 0.
    if (!std::isfinite(value)) return 0.0f;
    double truncated = std::trunc(static_cast<double>(value));
    if (truncated >= 4294967296.0 || truncated <= -4294967296.0) return 0.0f;
    // The range test above keeps the value within 64 bits, and narrowing to unsigned wraps modulo
    // 2^32: 12.9 becomes 12, and -3.7 becomes -3 and then 4294967293, which as a float rounds to
    // 4294967296.
    auto wrapped = static_cast<std::uint32_t>(static_cast<std::int64_t>(truncated));
    return static_cast<float>(wrapped);
}

// Ids are signed in the game and DWORDs in the file: one past the signed range would come out
// as another number, matching nothing the game asks for.
bool FitsId(const platform::XMember& value, const char* what, std::vector<std::string>* problems)
{
    // 2147483647 passes and 2147483648 is refused.
    if (value.Uint32() <= static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) return true;
    problems->push_back(std::string(what) + " " + std::to_string(value.Uint32()) + " is past the largest (" +
                        std::to_string(std::numeric_limits<std::int32_t>::max()) + "); its entry is left out");
    return false;
}

} // namespace

Character::Character(platform::RenderDevice* device, SoundPlayer* soundPlayer, CharacterAssets* assets)
    : device_(device),
      assets_(assets),
      soundPlayer_(soundPlayer),
      shadow_(device)
{
    // Three points with y = 0 give the floor. Which way the plane's normal points does not matter,
    // since it is used just to intersect lines.
    groundPlane_ = platform::PlaneFromPoints({-1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 1.0f});
}

Character::~Character()
{
    // The sound player must still exist here. Each id is looked up afresh, so an entry whose sound
    // is already gone is passed over.
    if (soundPlayer_)
        for (const ProfileSound& sound : profileSounds_)
            if (Sound* registered = soundPlayer_->FindSound(sound.id)) soundPlayer_->RemoveSound(registered);
    path_.reset();
    // Clips hold pointers to the model's frames, so they go before the model.
    animations_.ClearClips();
    model_.reset();
}

// Must follow each change of position_: Render builds the world matrix from translation_, not from
// the position.
void Character::SetTranslation()
{
    translation_ = platform::MatrixTranslation(position_.x, position_.y, position_.z);
}

void Character::SetPosition(float x, float y, float z)
{
    segmentStart_ = position_;
    position_ = {x, y, z};
    walkTarget_ = position_;
    SetTranslation();
}

// Sets an absolute turn measured from forward_, which stays fixed, so repeated calls do not add
// up. The arc cosine gives the size of the angle but not its side; the sign of the cross product's
// y decides that. Towards +x from forward (0, 0, -1), the angle is a quarter turn and side.y is 1,
// so the rotation is three quarters of a turn; towards -x it is one quarter.
void Character::FaceTowards(float x, float y, float z)
{
    platform::Vec3 direction = platform::Normalize(platform::Vec3{x, y, z} - position_);
    platform::Vec3 forward = platform::Normalize(forward_);
    // Rounding can push the dot product of unit vectors just past 1, where the arc cosine has
    // no value.
    float cosine = std::fmax(-1.0f, std::fmin(1.0f, platform::Dot(direction, forward)));
    // fmin and fmax drop a NaN in favour of the other operand, so a direction without a value
    // counts as straight ahead.
    float angle = std::acos(cosine);
    platform::Vec3 side = platform::Cross(direction, forward);
    rotation_ = platform::MatrixRotationY(side.y < 0.0f ? angle : kTwoPi - angle);
}

// An index no clip has leaves no current clip, and a standing figure then falls back to the idle
// clip at the next Render.
void Character::SetAnimation(std::int32_t animationIndex)
{
    currentClip_ = animations_.FindClip(animationIndex);
    if (currentClip_) currentClip_->Play(true);
}

void Character::SetIdleAnimation(std::int32_t animationIndex)
{
    idleClip_ = animations_.FindClip(animationIndex);
    // Makes PoseIdle start the new clip from its beginning even if another was already idling.
    idling_ = false;
}

void Character::PoseIdle()
{
    // The walk is tested as well as the clip, because a walk whose index matches no clip has no
    // current clip but is not rest.
    if (idleClip_ == nullptr || currentClip_ != nullptr || walking_) {
        idling_ = false;
        return;
    }
    // From its start each time he comes to rest: the clip begins in the model file's pose.
    if (!idling_) idleClip_->Play(true);
    idling_ = true;
    idleClip_->Advance(SampleTime(*idleClip_));
}

std::uint32_t Character::SampleTime(const AnimationClip& clip) const
{
    const std::uint32_t now = platform::NowMs();
    // Stepping applies to one clip, in a still scene, with the figure standing. A step of 0 turns
    // it off and also keeps the remainder below from dividing by zero.
    if (!sceneStill_ || walking_ || stillStepMs_ == 0 || clip.GetIndex() != stillStepClip_) return now;
    // Steps of the clock, not of the clip: figures with the same step change on the same
    // frames. A clip just started is never sampled before its start.
    return now - std::min(now % stillStepMs_, now - clip.StartTime());
}

// path_ is left alone because NextSegment still has to ask it for the current segment. Clearing
// the current clip is what lets the idle clip take over.
void Character::Stop()
{
    walking_ = 0;
    walkDuration_ = 0;
    walkStartTime_ = 0;
    walkTarget_ = position_;
    currentClip_ = nullptr;
    if (model_) model_->ResetPose();
}

void Character::WalkStraight(std::int32_t animationIndex, float screenX, float screenY)
{
    // The first call starts the walk. While it lasts, further calls ignore the index and the
    // pixel, and so Render can pass zeros.
    if (!walking_) {
        platform::Vec3 ground;
        ScreenToGround(&ground, screenX, screenY);
        FaceTowards(ground.x, 0.0f, ground.z);
        walking_ = 1;
        segmentStart_ = position_;
        walkTarget_ = {ground.x, 0.0f, ground.z};
        // At speed 4 a unit of distance takes 25 ms, so 8 units take 200. The negated comparison
        // that follows also catches NaN, which a plain `< 0` would let through to the integer
        // conversion.
        float duration = platform::Length(walkTarget_ - position_) / static_cast<float>(speed_) * 100.0f;
        // A floor point near the horizon can be absurdly far; such a walk just takes the longest time.
        if (!(duration >= 0.0f)) duration = 0.0f;
        // As a float the limit is 4294967296, so values below it fit 32 bits and the cast is
        // defined.
        walkDuration_ = duration >= 4294967295.0f ? std::numeric_limits<std::uint32_t>::max()
                                                  : static_cast<std::uint32_t>(duration);
        currentClip_ = animations_.FindClip(animationIndex);
        if (currentClip_) currentClip_->Play(true);
        walkStartTime_ = platform::NowMs();
        return;
    }
    std::uint32_t elapsed = platform::NowMs() - walkStartTime_;
    // Tested before the division below, so a walk of duration 0 ends here and does not divide by
    // zero.
    if (elapsed >= walkDuration_) {
        // Set to the exact target, since the last drawn step usually falls short of it.
        position_ = walkTarget_;
        SetTranslation();
        // walking_ must be cleared before the next segment starts, or WalkStraight would treat
        // that call as a continuation of this walk.
        Stop();
        NextSegment();
        return;
    }
    // 50 ms into a walk of 200 gives 0.25. The position is computed afresh from the two ends, so
    // rounding does not build up and the frame rate does not change the speed.
    float t = static_cast<float>(elapsed) / static_cast<float>(walkDuration_);
    position_ = segmentStart_ + (walkTarget_ - segmentStart_) * t;
    SetTranslation();
}

// Puts the figure at the floor point under the segment's start pixel, wherever the last walk
// ended, then walks to the one under its end. No walk may be in progress; both callers call Stop
// first.
void Character::StartSegment(const PathSegment& segment)
{
    platform::Vec3 start;
    ScreenToGround(&start, segment.start.x, segment.start.y);
    SetPosition(start.x, start.y, start.z);
    WalkStraight(segment.animationIndex, segment.end.x, segment.end.y);
}

void Character::FollowPath(std::unique_ptr<WalkPath> path)
{
    if (!path) return;
    path_ = std::move(path);
    PathSegment* first = path_->First();
    // A path without segments still replaces the old one and is then dropped. A walk already under
    // way is not stopped by it.
    if (!first) {
        path_.reset();
        return;
    }
    Stop();
    path_->SetCurrent(first);
    StartSegment(*first);
}

void Character::NextSegment()
{
    if (!path_) return;
    PathSegment* current = path_->Current();
    // Segments belong to path_, so the pointer is good just until the path is reset or replaced.
    PathSegment* next = current ? current->Next() : nullptr;
    if (!next) {
        // Past the last segment the path is released and the figure stays where it arrived.
        path_.reset();
        return;
    }
    Stop();
    path_->SetCurrent(next);
    StartSegment(*next);
}

// Takes the pixel at depths 0 and 1 back into the world and intersects the line through both
// points with the floor. The camera is whatever view and projection the device holds at the time
// of the call, so these must be set before a walk starts. Without a device `out` is not written.
bool Character::ScreenToGround(platform::Vec3* out, float screenX, float screenY) const
{
    if (!device_) return true;
    platform::Viewport viewport = device_->GetViewport();
    platform::Matrix view = device_->GetTransform(platform::TransformKind::View);
    platform::Matrix projection = device_->GetTransform(platform::TransformKind::Projection);
    platform::Matrix world = platform::Matrix::Identity();
    platform::Vec3 nearPoint = platform::Unproject({screenX, screenY, 0.0f}, viewport, projection, view, world);
    platform::Vec3 farPoint = platform::Unproject({screenX, screenY, 1.0f}, viewport, projection, view, world);
    platform::PlaneIntersectLine(groundPlane_, nearPoint, farPoint, out);
    return true;
}

bool Character::WorldToScreen(Point2* out, float x, float y, float z) const
{
    if (!device_) return true;
    platform::Vec3 pixel =
        platform::Project({x, y, z}, device_->GetViewport(), device_->GetTransform(platform::TransformKind::Projection),
                          device_->GetTransform(platform::TransformKind::View), platform::Matrix::Identity());
    out->Set(WholePixel(pixel.x), WholePixel(pixel.y));
    return true;
}

bool Character::GetScreenPosition(Point2* out) const
{
    return WorldToScreen(out, position_.x, position_.y, position_.z);
}

// Projects the feet and a point BindHeight above them. The height can be added unscaled because
// the world matrix is made of a rotation and a translation. A model without a mesh has height 0,
// so both points coincide.
float Character::ScreenHeight() const
{
    if (!model_) return 0.0f;
    Point2 feet, head;
    WorldToScreen(&feet, position_.x, position_.y, position_.z);
    WorldToScreen(&head, position_.x, position_.y + model_->BindHeight(), position_.z);
    return static_cast<float>(std::abs(feet.y - head.y));
}

void Character::SetStillStep(std::int32_t animationIndex, std::uint32_t stepMs)
{
    stillStepClip_ = animationIndex;
    stillStepMs_ = stepMs;
}

void Character::Render()
{
    std::int32_t animationIndex = 0;
    if (currentClip_) {
        animationIndex = currentClip_->GetIndex();
        // Advanced before the walk moves on: if the walk ends in this frame, Stop resets the pose,
        // and advancing the old clip afterwards would overwrite that.
        currentClip_->Advance(SampleTime(*currentClip_));
    }
    if (walking_) WalkStraight(animationIndex, 0.0f, 0.0f);
    // Runs after the walk step so that a figure that has just arrived takes its idle pose in the
    // same frame.
    PoseIdle();
    // Built after the last change of position. The turn comes first, about the figure's own
    // origin, and then the move; the other order would swing it around the world origin.
    world_ = rotation_ * translation_;
    if (model_) {
        // A model without a mesh draws nothing, and a shadow of nobody would give it away.
        if (model_->MeshContainer() != nullptr) shadow_.Draw(position_);
        // The height decides which mesh is drawn, so it is set before the model renders.
        model_->SetScreenHeight(ScreenHeight());
        // The model keeps this pointer, so it must be a member and not a local.
        model_->SetWorldMatrix(&world_);
        model_->Render();
    }
}

std::string Character::SoundHolding(const ProfileSound& sound) const
{
    // An entry read again from a second list is the same sound, not a rival.
    bool listed = false;
    // With id 7 listed for "a.wav", a new entry of "b.wav" with id 7 gets "a.wav" back, in quotes,
    // as the holder.
    for (const ProfileSound& entry : profileSounds_) {
        if (entry.id != sound.id) continue;
        if (entry.fileName != sound.fileName && !entry.fileName.empty()) return "\"" + entry.fileName + "\"";
        listed = true;
    }
    // The player is asked just about ids that no entry here lists, as for a listed id it could
    // return this character's own sound.
    if (listed || !soundPlayer_) return {};
    const Sound* registered = soundPlayer_->FindSound(sound.id);
    if (!registered) return {};
    return registered->FileName().empty() ? "another sound" : "\"" + registered->FileName() + "\"";
}

bool Character::LoadProfile(const std::string& fileName)
{
    // A second profile would strand the clips bound to the first model's frames.
    if (profileRead_) return true;
    model_.reset();
    profileDocument_ = CharacterAssets::DocumentFrom(assets_, fileName);
    // profileRead_ stays false, so a later call can still read a profile.
    if (!profileDocument_) return true;
    std::vector<std::string> problems;
    for (const platform::XDataObject* object : profileDocument_->Objects()) {
        // The flag also ends the search: the first profile object is read and later ones are
        // ignored.
        if (object->TemplateGuid() != CharacterProfile::kProfile || profileRead_) continue;
        profileRead_ = true;
        ReadProfile(*object, &problems);
    }
    if (!profileRead_) problems.push_back("no profile object");
    std::string line;
    for (const std::string& problem : problems)
        line += (line.empty() ? "" : "; ") + problem;
    if (!line.empty()) platform::LogFileError(fileName, line);
    return true;
}

void Character::ReadProfile(const platform::XDataObject& profile, std::vector<std::string>* problems)
{
    platform::XMember modelFile = profile.Member(0);
    // Reported, but reading goes on, so the sounds and clips of such a profile are still read.
    if (modelFile.Type() != platform::XType::String) problems->push_back("the profile names no model file");
    model_ = std::make_unique<AnimatedModel>(device_, assets_);
    // Must come before the children are read, because a clip takes the model's frame tree when it
    // is made and binds its tracks while loading.
    model_->Load(std::string(modelFile.String()));
    for (const platform::XChild& child : profile.Children()) {
        if (child.reference || !child.object) continue;
        if (child.object->TemplateGuid() == CharacterProfile::kAnimations)
            ReadAnimations(*child.object, problems);
        else if (child.object->TemplateGuid() == CharacterProfile::kSounds)
            ReadSounds(*child.object, problems);
    }
}

void Character::ReadAnimations(const platform::XDataObject& list, std::vector<std::string>* problems)
{
    for (const platform::XChild& child : list.Children()) {
        if (child.reference || !child.object || child.object->TemplateGuid() != CharacterProfile::kAnimation) continue;
        platform::XMember index = child.object->Member(0);
        platform::XMember file = child.object->Member(1);
        if (!index.Valid() || !file.Valid() || !platform::XTypeIsInteger(index.Type()) ||
            file.Type() != platform::XType::String) {
            problems->push_back("an animation entry is not an index and a file name");
            continue;
        }
        if (!FitsId(index, "animation index", problems)) continue;
        // The clip list answers an index with the first clip that has it.
        if (animations_.FindClip(index.Int32()))
            problems->push_back("animation index " + std::to_string(index.Int32()) + " is used twice; \"" +
                                std::string(file.String()) + "\" would never play");
        // A repeated index is reported but its clip is added all the same; lookups keep finding
        // the earlier one.
        animations_.AddClip(model_.get(), index.Int32(), std::string(file.String()));
    }
}

void Character::ReadSounds(const platform::XDataObject& list, std::vector<std::string>* problems)
{
    for (const platform::XChild& child : list.Children()) {
        if (child.reference || !child.object || child.object->TemplateGuid() != CharacterProfile::kSound) continue;
        platform::XMember file = child.object->Member(0);
        platform::XMember id = child.object->Member(1);
        if (!file.Valid() || !id.Valid() || file.Type() != platform::XType::String ||
            !platform::XTypeIsInteger(id.Type())) {
            problems->push_back("a sound entry is not a file name and an identifier");
            continue;
        }
        if (!FitsId(id, "sound id", problems)) continue;
        ProfileSound sound{std::string(file.String()), id.Int32()};
        // Checked before the entry joins the list, so it is not compared with itself. One without
        // a file name claims no id and raises no problem.
        if (std::string holder = SoundHolding(sound); !holder.empty() && !sound.fileName.empty())
            problems->push_back("sound id " + std::to_string(sound.id) + " of \"" + sound.fileName +
                                "\" is already taken by " + holder + "; it would never play");
        // Recorded even without a sound player, so ProfileSounds lists what the profile holds.
        profileSounds_.push_back(std::move(sound));
    }
    // Every entry so far is registered again, as each sound list is read.
    if (!soundPlayer_) return;
    for (const ProfileSound& sound : profileSounds_)
        if (!sound.fileName.empty()) soundPlayer_->AddSound(sound.fileName, sound.id, 0);
}
