/*
 * Steps through a private copy of a command list until a command blocks, then leaves it parked on
 * that node. `Play` enters the loop in `RunFrom` at the first node; `CheckBlocking`,
 * `OnSoundFinished`, `Skip` and `RoomChanged` enter it again after the node that was waited for. A
 * command can call the host, which can start another list in the middle of the loop, so
 * `generation_` is compared after such calls before old nodes are touched. `FinishList` frees the
 * copy and gives the cursor back.
 */
#include "sequence/SequencePlayer.h"

#include <utility>

#include "core/GameConstants.h"
#include "gfx/FadeDirection.h"
#include "gfx/ScreenFader.h"
#include "input/Cursor.h"
#include "input/Sound.h"
#include "input/SoundPlayer.h"
#include "input/TextDisplay.h"
#include "model/Character.h"
#include "sequence/GameHost.h"
#include "state/GameFlags.h"

namespace {

constexpr std::int32_t kOpaqueAlpha = 255;

} // namespace

SequencePlayer::SequencePlayer(const GameServices& services)
    : services_(services)
{}

SequencePlayer::~SequencePlayer()
{
    ClearList();
}

const SequenceCommand* SequencePlayer::CurrentCommand() const
{
    if (!heldList_ || !heldList_->Current()) return nullptr;
    return heldList_->Current()->Record();
}

void SequencePlayer::Play(const CommandList* list)
{
    if (!list) return;
    ++generation_;
    CopyList(list);
    blocked_ = false;
    services_.cursor.Show(false);
    // An empty list has a null first node, so it finishes at once and the cursor comes back.
    RunFrom(heldList_->First());
}

// The nodes point into `records`, which has its full size before the first `Append` and so never
// reallocates. Both locals may die after `Play`, which works on its own copy.
void SequencePlayer::PlayCommands(std::span<const SequenceCommand> commands)
{
    std::vector<SequenceCommand> records(commands.begin(), commands.end());
    CommandList list;
    for (std::size_t i = 0; i < records.size(); ++i) {
        records[i].ordinal = static_cast<std::uint32_t>(i + 1);
        list.Append(&records[i]);
    }
    Play(&list);
}

void SequencePlayer::CopyList(const CommandList* list)
{
    // Built aside first: the source may be the held list itself.
    std::vector<SequenceCommand> records;
    records.reserve(static_cast<std::size_t>(list->Count()));
    for (const CommandNode* node = list->First(); node; node = node->Next())
        records.push_back(*node->Record());
    auto copy = std::make_unique<CommandList>();
    for (const SequenceCommand& record : records)
        copy->Append(&record);
    ClearList();
    // Moving the vector keeps its elements where they are, so the nodes stay valid.
    heldRecords_ = std::move(records);
    heldList_ = std::move(copy);
}

void SequencePlayer::ClearList()
{
    heldList_.reset();
    heldRecords_.clear();
}

// With the generation at 5, a ChangeRoom made at once lets `RoomChanged` raise it to 6 and run the
// rest of the list in a nested call. Back here 6 differs from 5, and the outer loop stops instead
// of running those commands twice.
void SequencePlayer::RunFrom(CommandNode* node)
{
    const std::uint64_t generation = generation_;
    while (node) {
        CommandNode* next = node->Next();
        heldList_->SetCurrent(node);
        Execute(node);
        if (generation_ != generation)
            return; // a newer list replaced this one and has already run; node and next are gone
        if (blocked_) return;
        node = next;
    }
    FinishList();
}

void SequencePlayer::FinishList()
{
    // Released first because the cursor change below may set a flag whose condition starts a list,
    // and clearing afterwards would destroy that new list.
    ClearList();
    blocked_ = false;
    // An item in hand stays there when the list ends.
    if (services_.cursor.GetKind() < game::kFirstItemCursorKind) {
        const std::uint64_t generation = generation_;
        services_.host.SetCursorKind(game::kNeutralCursorKind);
        if (generation_ != generation) return; // the flag change started a list, which keeps the cursor hidden
    }
    services_.cursor.Show(true);
}

void SequencePlayer::Execute(CommandNode* node)
{
    // Each command starts unblocked, and those that wait set the flag themselves. A type outside
    // the cases does nothing, so the list passes over it.
    blocked_ = false;
    // A copy: a Play that the command triggers frees the held records while it still runs.
    const SequenceCommand command = *node->Record();
    switch (command.type) {
        case CommandType::FacePoint: FacePoint(command.p2, command.p3); break;
        case CommandType::Wait: StartWait(); break;
        case CommandType::WalkTo: StartWalk(command); break;
        case CommandType::PlaySound: StartSound(command); break;
        case CommandType::StopPlayer: StopPlayer(); break;
        case CommandType::PlayAnimation: PlayAnimation(command.p1); break;
        case CommandType::PlacePlayer: PlacePlayer(command.p1, command.p2); break;
        case CommandType::SetFlag:
            services_.host.SetFlag(static_cast<std::int32_t>(command.p1), static_cast<std::int32_t>(command.p2));
            break;
        case CommandType::ChangeRoom: AskRoomChange(command); break;
        case CommandType::FadeOut: StartFade(command, true); break;
        case CommandType::FadeIn: StartFade(command, false); break;
        case CommandType::ShowText: ShowText(command); break;
        case CommandType::SignalScripts: SignalScripts(command); break;
        case CommandType::SetCursor: services_.host.SetCursorKind(static_cast<std::int32_t>(command.p1)); break;
        case CommandType::Quit: services_.host.RequestQuit(); break;
        case CommandType::DisableInventory: services_.host.SetInventoryEnabled(false); break;
        case CommandType::EnableInventory: services_.host.SetInventoryEnabled(true); break;
        case CommandType::HideSaveButton: services_.host.SetSaveButtonEnabled(false); break;
        case CommandType::ShowSaveButton: services_.host.SetSaveButtonEnabled(true); break;
        case CommandType::ClearFlags: ClearFlags(); break;
    }
}

void SequencePlayer::StartWait()
{
    blocked_ = true;
    startTime_ = platform::NowMs();
}

void SequencePlayer::StartWalk(const SequenceCommand& command)
{
    // Without a walk map there is no arrival to wait for, so the command is dropped and the list
    // goes on.
    if (!services_.host.CanWalk()) return;
    if (command.p4 == 1) blocked_ = true;
    services_.host.RequestWalk(static_cast<std::int32_t>(command.p2), static_cast<std::int32_t>(command.p3));
}

void SequencePlayer::StartSound(const SequenceCommand& command)
{
    Sound* sound = FindSound(command.p1);
    if (!sound) return;
    if (command.p2 == 1) blocked_ = true;
    // Should `Play` lead to a new list, `blocked_` belongs to that list and the check below must
    // leave it alone.
    const std::uint64_t generation = generation_;
    sound->SetPlayCount(0);
    sound->Play();
    // A sound that could not start sends no end: waiting for it would hold the list for good.
    if (generation_ == generation && !sound->IsPlaying()) blocked_ = false;
}

void SequencePlayer::StartFade(const SequenceCommand& command, bool toOpaque)
{
    blocked_ = true;
    services_.fader.ResetFade();
    services_.fader.StartFade(static_cast<std::int32_t>(command.p1), static_cast<std::int32_t>(command.p2),
                              static_cast<std::int32_t>(command.p3), toOpaque ? 0 : kOpaqueAlpha,
                              toOpaque ? FadeDirection::ToOpaque : FadeDirection::ToClear, command.p4);
}

// Showing a line does not block; a Wait after it keeps it up. An empty text takes the line down
// and is not logged. The speaker is worked out from the colour read back from the display.
void SequencePlayer::ShowText(const SequenceCommand& command)
{
    services_.text.SetColour(static_cast<std::int32_t>(command.p1), static_cast<std::int32_t>(command.p2),
                             static_cast<std::int32_t>(command.p3));
    services_.text.SetText(command.text);
    lineShownAt_ = platform::NowMs();
    if (!command.text.empty())
        log_.Add(DialogueLog::Speaker(services_.text.GetColour(), services_.host.CurrentRoomId()), command.text);
}

bool SequencePlayer::LineShown() const
{
    return !services_.text.GetText().empty();
}

// Both times must have passed. At 14 characters a second a line of 28 needs 2000 ms; if it went up
// 500 ms before a Wait of 1000 ms, the wait ends 1500 ms after its start. A rate of 0 gives no
// reading time, which leaves the command's own.
bool SequencePlayer::WaitOver(const SequenceCommand& command) const
{
    const platform::Milliseconds now = platform::NowMs();
    if (now - startTime_ < command.p1) return false;
    // Read from when the line went up: a sound or a walk before the wait counts as reading.
    return !LineShown() || now - lineShownAt_ >= pace_.ReadingMs(services_.text.GetText());
}

// The conditions come last because they may start lists, which must find the flags and the
// scripts' progress already cleared.
void SequencePlayer::ClearFlags()
{
    services_.flags.Clear();
    services_.host.ResetStory();
    services_.host.RefreshConditions();
}

void SequencePlayer::AskRoomChange(const SequenceCommand& command)
{
    // The request and the block are set before the host is asked, because it may take the change
    // and call `RoomChanged` before returning, and that call acts only on a blocked list. A second
    // request overwrites one not yet taken.
    roomChange_ = command;
    blocked_ = true;
    if (!roomChangesHeld_) services_.host.MakeRoomChanges();
}

std::optional<SequenceCommand> SequencePlayer::TakeRoomChange()
{
    return std::exchange(roomChange_, std::nullopt);
}

void SequencePlayer::RoomChanged(bool made)
{
    // Another change asked for meanwhile is made first; a list that replaced this one waits
    // for something else.
    if (!heldList_ || !blocked_ || roomChange_) return;
    CommandNode* node = heldList_->Current();
    if (!node || node->Record()->type != CommandType::ChangeRoom) return;
    // Makes a `RunFrom` still waiting for this ChangeRoom to return give up the list, which is
    // continued or ended here.
    ++generation_;
    if (made)
        RunFrom(node->Next());
    else
        FinishList();
}

void SequencePlayer::CheckBlocking()
{
    if (!heldList_ || !blocked_) return;
    CommandNode* node = heldList_->Current();
    if (!node) return;
    const SequenceCommand& command = *node->Record();
    switch (command.type) {
        case CommandType::Wait:
            if (WaitOver(command)) RunFrom(node->Next());
            break;
        case CommandType::WalkTo:
            if (!services_.player.IsWalking()) RunFrom(node->Next());
            break;
        case CommandType::FadeOut:
        case CommandType::FadeIn:
            services_.fader.Render();
            if (!services_.fader.IsFading()) RunFrom(node->Next());
            break;
        default: break; // a blocking sound ends through OnSoundFinished or a skip
    }
}

void SequencePlayer::HandleSkipClick()
{
    if (services_.cursor.ButtonsChanged() && services_.cursor.IsButtonDown(0) && Skip()) services_.cursor.SpendPress(0);
}

bool SequencePlayer::Skip()
{
    if (!heldList_ || !heldList_->Current()) return false;
    CommandNode* node = heldList_->Current();
    CommandNode* next = node->Next();
    const std::uint64_t generation = generation_;
    if (!InterruptCurrent(node)) return false;
    // Ending the sound may have started another list; then `next` is gone, yet the click still
    // counts as a skip.
    if (generation_ == generation) RunFrom(next);
    return true;
}

// A wait under a line needs no `p5` when the pace lets clicks skip lines. Walks, fades and room
// changes refuse even with `p5` set.
bool SequencePlayer::InterruptCurrent(CommandNode* node)
{
    const SequenceCommand& command = *node->Record();
    if (command.type == CommandType::Wait && pace_.clickSkipsLines && LineShown()) return true;
    if (command.p5 == 0) return false;
    switch (command.type) {
        case CommandType::Wait: return true;
        case CommandType::PlaySound: {
            Sound* sound = FindSound(command.p1);
            if (!sound) return false;
            sound->EndPlay();
            sound->SetPlayCount(0);
            return true;
        }
        default: return false;
    }
}

void SequencePlayer::OnSoundFinished()
{
    if (!heldList_ || !blocked_) return;
    CommandNode* node = heldList_->Current();
    if (!node || node->Record()->type != CommandType::PlaySound) return;
    const Sound* sound = FindSound(node->Record()->p1);
    // The call does not say which sound ended, so the list moves on only when its own sound is
    // silent.
    if (sound && !sound->IsPlaying()) RunFrom(node->Next());
}

// The screen point is projected onto the ground and its height replaced by 0, so only x and z
// decide the direction.
void SequencePlayer::FacePoint(std::uint32_t x, std::uint32_t y)
{
    platform::Vec3 point;
    services_.player.ScreenToGround(&point, static_cast<float>(x), static_cast<float>(y));
    services_.player.FaceTowards(point.x, 0.0f, point.z);
}

void SequencePlayer::PlacePlayer(std::uint32_t x, std::uint32_t y)
{
    platform::Vec3 point;
    services_.player.ScreenToGround(&point, static_cast<float>(x), static_cast<float>(y));
    services_.player.SetPosition(point.x, 0.0f, point.z);
}

void SequencePlayer::StopPlayer()
{
    services_.player.Stop();
}

void SequencePlayer::PlayAnimation(std::uint32_t animation)
{
    services_.player.Stop();
    services_.player.SetAnimation(static_cast<std::int32_t>(animation));
}

// The result may be null, and each caller tests for it.
Sound* SequencePlayer::FindSound(std::uint32_t number) const
{
    return services_.sounds.FindSound(static_cast<std::int32_t>(number));
}

void SequencePlayer::SignalScripts(const SequenceCommand& command)
{
    services_.host.SignalScripts(command);
}
