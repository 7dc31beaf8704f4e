/*
 * Turns the animation sets of a file into tracks that each drive one frame of a model, then poses
 * those frames for a given clock value. Reading walks the object tree, makes a set or track where
 * it meets one, and looks up the target frame by name in the model's own tree. Playing stores just
 * a start time; Advance derives the elapsed time from it and passes that to the tracks. The frames
 * belong to the model, which must therefore outlive the clip.
 */
#include "model/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "model/AnimatedModel.h"
#include "model/CharacterAssets.h"
#include "model/FrameHierarchy.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/xfile/XFile.h"

// The frame tree is taken once, here, and not asked for again. With a null model, sets and tracks
// are still created from a file but stay unbound and without keys.
AnimationClip::AnimationClip(AnimatedModel* model)
    : hierarchy_(model ? model->GetHierarchy() : nullptr),
      model_(model)
{}

// Poses nothing by itself; the frames change at the next Advance.
void AnimationClip::Play(bool loop)
{
    startTime_ = platform::NowMs();
    loop_ = loop;
}

ClipSet* AnimationClip::AddSet(std::optional<std::string> name)
{
    sets_.push_back(std::make_unique<ClipSet>(std::move(name)));
    // The set is owned by the clip. It lives on the heap, so the pointer stays good when the
    // vector grows.
    return sets_.back().get();
}

void AnimationClip::Advance(std::uint32_t now)
{
    for (const auto& set : sets_) {
        bool finished = true;
        for (const auto& track : set->tracks) {
            if (!track->targetFrame) continue;
            // Unsigned subtraction stays right when the millisecond clock wraps: a start of
            // 4294967290 and a `now` of 10 give 16.
            std::uint32_t elapsed = now - startTime_;
            // A false result means the track has not reached its end, and one such track holds
            // back the restart of a looping clip.
            if (!track->Pose(elapsed)) finished = false;
        }
        if (finished && loop_) Play(true);
    }
}

namespace {

// ReadTrack accepts this key type; keys of other types are skipped without a problem line.
constexpr std::uint32_t kMatrixKeys = 4;

std::optional<std::string> ObjectName(const platform::XDataObject& object)
{
    if (object.Name().empty()) return std::nullopt;
    return object.Name();
}

} // namespace

void AnimationClip::LoadClip(const std::string& fileName)
{
    if (fileName.empty()) return;
    const std::shared_ptr<const platform::XDocument> document =
        CharacterAssets::DocumentFrom(model_ ? model_->Assets() : nullptr, fileName);
    if (!document) return;
    std::vector<std::string> problems;
    for (const platform::XDataObject* object : document->Objects())
        Visit(*object, nullptr, nullptr, &problems);
    // Just the first problem is logged, to keep to one line per file.
    if (!problems.empty()) platform::LogFileError(fileName, problems.front());
}

// `set` and `track` are passed by value, so a set opened here is seen by the objects below it but
// not by its siblings. An animation outside a set gets no track, though its children are still
// visited.
void AnimationClip::Visit(const platform::XDataObject& object, ClipSet* set, ClipTrack* track,
                          std::vector<std::string>* problems)
{
    const platform::XGuid& type = object.TemplateGuid();
    if (type == platform::xguid::AnimationSet) {
        set = AddSet(ObjectName(object));
    } else if (type == platform::xguid::Animation && set) {
        track = set->AddTrack(ObjectName(object));
        ReadTrack(object, track, problems);
    }
    for (const platform::XChild& child : object.Children())
        if (!child.reference && child.object) Visit(*child.object, set, track, problems);
}

void AnimationClip::ReadTrack(const platform::XDataObject& animation, ClipTrack* track,
                              std::vector<std::string>* problems)
{
    if (!hierarchy_) return;
    for (const platform::XChild& child : animation.Children()) {
        // References name the frame to move, while objects held inline carry the keys. If several
        // references name frames, the last one decides.
        if (child.reference) {
            const platform::XDataObject* target = child.Resolve();
            if (target && target->TemplateGuid() == platform::xguid::Frame) {
                // The file's frame serves just for its name; the frame bound is the model's, and
                // it is null when the model has none of that name.
                track->targetFrame = hierarchy_->FindFrame(target->Name());
                if (!track->targetFrame)
                    problems->push_back("animation of frame \"" + target->Name() + "\", which the model lacks");
            } else if (!target) {
                problems->push_back("animation refers to \"" + child.referenceName + "\", which the file lacks");
            }
            continue;
        }
        if (!child.object || child.object->TemplateGuid() != platform::xguid::AnimationKey) continue;
        const platform::XDataObject& key = *child.object;
        if (key.Member(0).Uint32() != kMatrixKeys) continue;
        std::vector<MatrixKey> keys;
        std::size_t shortKeys = 0;
        std::size_t nonFiniteKeys = 0;
        // Each record holds a time and a nested record, whose second member is the list of matrix
        // values.
        for (const platform::XRecord& record : key.Member(2).Records()) {
            std::span<const float> values = record.Member(1).Record().Member(1).Floats();
            if (values.size() < 16) {
                ++shortKeys;
                continue;
            }
            // A pose made from infinities or NaN puts the mesh nowhere: the key is damage.
            if (!std::all_of(values.begin(), values.begin() + 16, [](float v) { return std::isfinite(v); })) {
                ++nonFiniteKeys;
                continue;
            }
            MatrixKey matrixKey;
            matrixKey.time = record.Member(0).Uint32();
            // Values fill the matrix row by row: value 7 goes to m[1][3], value 12 to m[3][0].
            // Values past the sixteenth are ignored.
            for (int i = 0; i < 16; ++i)
                matrixKey.matrix.m[i / 4][i % 4] = values[i];
            keys.push_back(matrixKey);
        }
        // Bad keys are counted and reported once per key object, so a damaged file does not add a
        // problem for each key.
        if (shortKeys)
            problems->push_back(std::to_string(shortKeys) + " matrix keys with fewer than 16 values left out");
        if (nonFiniteKeys)
            problems->push_back(std::to_string(nonFiniteKeys) +
                                " matrix keys with values that are not numbers left out");
        track->SetKeys(std::move(keys));
    }
}
