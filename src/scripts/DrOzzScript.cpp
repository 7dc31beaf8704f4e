#include "scripts/DrOzzScript.h"

#include "core/GameConstants.h"
#include "core/ItemTable.h"
#include "core/StoryConstants.h"
#include "input/Cursor.h"
#include "scripts/DrOzzConversations.h"
#include "scripts/ScriptGroup.h"
#include "state/GameFlag.h"
#include "state/GameFlags.h"

namespace {

// The same spot in both of his cameras, which look at it from opposite sides: in each he turns
// to the camera's side of the room, half towards where Vex stands to talk (the talk's hot spot
// walks him 40 units to the console's side), so both faces show.
TalkingCharacterPlace PlaceFor(std::uint32_t camera)
{
    const platform::Vec3 facing =
        camera == 6 ? platform::Vec3{-45.0f, 0.0f, -674.0f} : platform::Vec3{5.0f, 0.0f, -580.0f};
    return {"DR OZZ Character Profile.x", {-55.0f, 0.0f, -615.0f}, facing};
}

// Between his talks he says what comes next instead of nothing; null where there is no next
// step of his to point to.
const char* HintFor(const GameFlags& flags, std::int32_t stage)
{
    switch (stage) {
        case story::kDrOzzIntroduced:
            if (flags.Holds(item::kPhone, static_cast<std::int32_t>(item::kUsedUp)))
                return "I'm still on the line. Go back to the buttons and we go on.";
            return nullptr;
        case story::kDrOzzPowerRestored: return "The pads have power now. Go and stand on one.";
        case story::kDrOzzCombinationTold:
            if (flags.Holds(story::kJourneyAllowedFlag, 1)) return "You've read the locker. Four pads, in that order.";
            return "The locker. The wall by the coils, and clean water.";
        default: return nullptr;
    }
}

} // namespace

DrOzzScript::DrOzzScript(const ScriptContext& context, const ScriptGroup& group)
    : TalkingCharacterScript(context, PlaceFor(static_cast<std::uint32_t>(group.Camera()))),
      camera_(static_cast<std::uint32_t>(group.Camera()))
{}

int DrOzzScript::OnFlagsChanged()
{
    const GameFlags& flags = Context().flags;
    if (GetCharacter() == nullptr || !flags.Holds(story::kDrOzzTalkFlag, 1)) return 0;
    Cursor& cursor = Context().cursor;
    const std::int32_t inHand = cursor.GetKind();
    const GameFlag* stage = flags.Find(story::kDrOzzStageFlag);

    if (stage == nullptr && inHand == game::kHotCursorKind) {
        if (ReadyToTalk()) Play(drozz::Introduction(camera_));
    } else if (stage != nullptr && stage->GetValue() == story::kDrOzzIntroduced && inHand == item::kPhone) {
        // The phone leaves his hand; flag 1 keeps its value, as the conversation takes the item.
        cursor.SetKind(0);
        Play(drozz::PhoneCall(camera_));
    } else if (stage != nullptr && stage->GetValue() == story::kDrOzzPadsTried && inHand == game::kHotCursorKind) {
        Play(drozz::Combination(camera_));
    } else if (const char* hint =
                   stage != nullptr && inHand == game::kHotCursorKind ? HintFor(flags, stage->GetValue()) : nullptr) {
        Play(drozz::Hint(camera_, hint));
    } else {
        Play(drozz::Refusal());
    }
    return 0;
}
