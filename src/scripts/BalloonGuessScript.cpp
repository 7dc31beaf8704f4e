#include "scripts/BalloonGuessScript.h"

#include "gfx/Sprite.h"
#include "gfx/Texture.h"
#include "input/TextDisplay.h"
#include "platform/Font.h"
#include "platform/Platform.h"
#include "scripts/MarloConversations.h"
#include "scripts/TextWidth.h"

namespace {

// The field the number is written in, and the Guess button (both bounds included).
constexpr platform::Rect kField{200, 395, 850, 435};
// The line of digits, centred in the field's height.
constexpr platform::Rect kDigits{kField.left + 4,
                                 kField.top + (kField.bottom - kField.top - BalloonGuessScript::kDigitHeight) / 2,
                                 kField.right, kField.bottom};
constexpr int kGuessLeft = 754, kGuessTop = 548, kGuessRight = 862, kGuessBottom = 592;
constexpr platform::Milliseconds kCaretBlinkMs = 200;
constexpr std::uint32_t kDigitColour = 0xFFFFFFFFu;

} // namespace

BalloonGuessScript::BalloonGuessScript(const ScriptContext& context)
    : EventScript(context)
{}

BalloonGuessScript::~BalloonGuessScript() = default;

HotAreas BalloonGuessScript::GetHotAreas() const
{
    return {{{kGuessLeft, kGuessTop, kGuessRight, kGuessBottom}, HotArea::Kind::Thing}};
}

int BalloonGuessScript::HandleMouse()
{
    if (LeftPressed() && CursorIn(kGuessLeft, kGuessTop, kGuessRight, kGuessBottom)) Submit();
    return 0;
}

// Digit keys arrive as their character codes, so they are appended unchanged. The text begins as
// "0" and that zero is not replaced: typing 5 gives "05" unless it is deleted first.
void BalloonGuessScript::OnKeyDown(int key)
{
    if (key >= '0' && key <= '9') {
        if (typed_.size() < kMaxDigits) typed_.push_back(static_cast<char>(key));
    } else if (key == platform::kKeyBackspace || key == platform::kKeyDelete) {
        if (!typed_.empty()) typed_.pop_back();
    } else if (key == platform::kKeyEnter) {
        Submit();
    }
}

void BalloonGuessScript::Submit() const
{
    // The text is compared as it stands: "0237" is not the answer.
    if (typed_ == marlo::kAnswer)
        Play(marlo::RightGuess());
    else
        Play(marlo::WrongGuess(typed_));
}

int BalloonGuessScript::Render()
{
    platform::Font* font = digits_ != nullptr ? digits_.get() : Context().text.GetFont();
    if (font == nullptr) return 0;
    // Without its caret the field still shows the number.
    if (caret_ != nullptr) DrawCaret(*font);
    if (!typed_.empty()) {
        platform::Rect field = kDigits;
        font->DrawText(typed_, &field, platform::kTextLeft, kDigitColour);
    }
    return 0;
}

void BalloonGuessScript::DrawCaret(platform::Font& font)
{
    const platform::Milliseconds now = platform::NowMs();
    if (now - blinkTime_ >= kCaretBlinkMs) {
        caretVisible_ = !caretVisible_;
        blinkTime_ = now;
    }
    if (!caretVisible_) return;
    const std::int32_t width = TextWidth(font, typed_);
    // As tall as the digits.
    const auto height = static_cast<float>(caret_->DeviceTexture()->Height());
    caret_->SetScaling({1.0f, static_cast<float>(kDigitHeight) / height});
    caret_->SetPosition({static_cast<float>(kDigits.left + width), static_cast<float>(kDigits.top)});
    Context().sprite.Draw(caret_.get());
}

int BalloonGuessScript::Activate()
{
    Deactivate();
    auto caret = std::make_unique<Texture>(&Context().device);
    // A caret that failed to load has said so on stderr; the field then stays undrawn.
    if (caret->Load("Caret.LOC") == platform::kOk && caret->DeviceTexture() != nullptr) caret_ = std::move(caret);
    if (digits_ == nullptr) {
        platform::FontDescription description;
        description.height = kDigitHeight;
        description.width = 0;
        digits_ = Context().device.CreateFont(description);
    }
    caretVisible_ = false;
    blinkTime_ = platform::NowMs();
    return 0;
}

void BalloonGuessScript::OnStoryReset()
{
    typed_.assign(1, '0'); // the nought of a field never typed in
}

int BalloonGuessScript::Deactivate()
{
    caret_.reset();
    return 0;
}

ExplorerInputs BalloonGuessScript::GetExplorerInputs() const
{
    return {ExplorerInput::Typing(typed_.size(), marlo::kAnswer), ExplorerInput::Typing(typed_.size(), "1")};
}
