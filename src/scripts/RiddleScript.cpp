/*
 * Takes a typed answer to one riddle and plays the list that fits it. Activate opens a text entry,
 * which OnKeyDown feeds and Render draws; Enter or a click on the button leads to Submit. Submit
 * reads the flags and sets none itself: the flag and the prize are set by the lists from the
 * riddle table.
 */
#include "scripts/RiddleScript.h"

#include <algorithm>

#include "core/GameConstants.h"
#include "core/ItemTable.h"
#include "input/Cursor.h"
#include "input/TextDisplay.h"
#include "platform/Platform.h"
#include "state/GameFlag.h"
#include "state/GameFlags.h"

namespace {

constexpr int kSubmitLeft = 753, kSubmitTop = 555, kSubmitRight = 845, kSubmitBottom = 591;

} // namespace

// The row is kept by reference and must outlive the script, as the rows of kRiddles do.
RiddleScript::RiddleScript(const ScriptContext& context, const riddle::RiddleRow& row)
    : EventScript(context),
      row_(row)
{}

RiddleScript::~RiddleScript() = default;

HotAreas RiddleScript::GetHotAreas() const
{
    return {{{kSubmitLeft, kSubmitTop, kSubmitRight, kSubmitBottom}, HotArea::Kind::Thing}};
}

int RiddleScript::HandleMouse()
{
    // With an item in hand the button does not react; Enter still submits.
    const bool emptyHanded = Context().cursor.GetKind() < game::kFirstItemCursorKind;
    if (emptyHanded && LeftPressed() && CursorIn(kSubmitLeft, kSubmitTop, kSubmitRight, kSubmitBottom)) Submit();
    return 0;
}

void RiddleScript::OnKeyDown(int key)
{
    // The entry sees each key first, Enter included, so Submit reads the text after the key has
    // been handled.
    if (entry_ != nullptr) entry_->OnKey(key);
    if (key == platform::kKeyEnter) Submit();
}

int RiddleScript::Render()
{
    if (entry_ != nullptr) entry_->Render();
    return 0;
}

int RiddleScript::Activate()
{
    Deactivate();
    // Without a font there is no entry; Submit then takes the answer as empty, which Accepts
    // refuses.
    if (Context().text.GetFont() == nullptr) return 0;
    entry_ = std::make_unique<TextEntry>(&Context().device, Context().text.GetFont(), kEntryX, kEntryY, kMaxLength,
                                         Context().sprite);
    entry_->Open();
    return 0;
}

int RiddleScript::Deactivate()
{
    entry_.reset();
    return 0;
}

// A flag that does not exist counts as unsolved, just like one with a value other than 1.
bool RiddleScript::OthersSolved() const
{
    return std::all_of(
        row_.otherFlags.begin(), row_.otherFlags.end(),
        [&](std::uint32_t key) {
            const GameFlag* flag = Context().flags.Find(static_cast<std::int32_t>(key));
            return flag != nullptr && flag->GetValue() == 1;
        });
}

bool RiddleScript::PrizeHeld() const
{
    const GameFlags& flags = Context().flags;
    const auto held = static_cast<std::int32_t>(item::kHeld);
    return flags.Holds(static_cast<std::int32_t>(row_.prize), held) ||
           std::any_of(std::begin(item::kMadeFromPrizes), std::end(item::kMadeFromPrizes),
                       [&](std::int32_t made) { return flags.Holds(made, held); });
}

// The order of the tests matters: a right answer wins only if both other flags are 1, and the
// prize is withheld only then. The riddle's own flag is not asked, so answering last or answering
// again takes the same path, and PrizeHeld prevents a second prize.
void RiddleScript::Submit() const
{
    const std::string typed = entry_ != nullptr ? entry_->Text() : std::string();
    if (!riddle::Accepts(row_, typed))
        Play(riddle::WrongList(row_));
    else if (!OthersSolved())
        Play(riddle::RightList(row_));
    else if (PrizeHeld())
        Play(riddle::PrizeKeptList(row_));
    else
        Play(riddle::PrizeList(row_));
}

// Offers one wrong word and then each answer of the row, skipping the empty filler. The length of
// the text already typed goes along with each.
ExplorerInputs RiddleScript::GetExplorerInputs() const
{
    const std::size_t typed = entry_ ? entry_->Text().size() : 0;
    ExplorerInputs inputs = {ExplorerInput::Typing(typed, "WRONG")};
    for (std::string_view answer : row_.answers)
        if (!answer.empty()) inputs.push_back(ExplorerInput::Typing(typed, std::string(answer)));
    return inputs;
}
