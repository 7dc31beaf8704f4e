#include "scripts/DrOzzScript.h"

#include "input/Cursor.h"
#include "scripts/DrOzzConversations.h"
#include "scripts/ScriptGroup.h"
#include "state/GameFlag.h"
#include "state/GameFlags.h"

namespace {

constexpr std::int32_t kHotCursor = 10;

const TalkingCharacterPlace kPlace{"DR OZZ Character Profile.x", {-55.0f, 0.0f, -615.0f}, {115.0f, 0.0f, -700.0f}};

} // namespace

DrOzzScript::DrOzzScript(const ScriptContext& context, const ScriptGroup& group)
    : TalkingCharacterScript(context, kPlace),
      camera_(static_cast<std::uint32_t>(group.Camera()))
{}

int DrOzzScript::OnFlagsChanged()
{
    const GameFlags& flags = Context().flags;
    if (GetCharacter() == nullptr || !flags.Holds(drozz::kTalkFlag, 1)) return 0;
    Cursor& cursor = Context().cursor;
    const std::int32_t inHand = cursor.GetKind();
    const GameFlag* stage = flags.Find(drozz::kStageFlag);

    if (stage == nullptr && inHand == kHotCursor) {
        if (ReadyToTalk()) Play(drozz::Introduction(camera_));
    } else if (stage != nullptr && stage->GetValue() == drozz::kIntroduced && inHand == drozz::kPhone) {
        // The phone leaves his hand; flag 1 keeps its value, as the conversation takes the item.
        cursor.SetKind(0);
        Play(drozz::PhoneCall(camera_));
    } else if (stage != nullptr && stage->GetValue() == drozz::kPadsTried && inHand == kHotCursor) {
        Play(drozz::Combination(camera_));
    } else {
        Play(drozz::Refusal());
    }
    return 0;
}
