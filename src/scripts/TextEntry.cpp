/*
 * Collects typed letters and draws them with a caret that blinks by the clock. Open must succeed
 * in loading the caret before Render draws anything, while OnKey edits text_ whether or not there
 * is a caret. Close wipes the text and the blink state, and Open goes through it first, so an
 * opening begins empty.
 */
#include "scripts/TextEntry.h"

#include "gfx/Sprite.h"
#include "gfx/Texture.h"
#include "platform/Font.h"
#include "platform/Platform.h"
#include "scripts/TextWidth.h"

namespace {

constexpr platform::Milliseconds kBlinkMs = 200;
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFFu;

// Letter keys arrive as capitals; the codes 97 to 122 (keypad and function keys) give small
// letters, as the keyboard's codes have it.
bool IsLetter(int key)
{
    return (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z');
}

} // namespace

TextEntry::TextEntry(platform::RenderDevice* device, platform::Font* font, int x, float y, int maxLength,
                     Sprite& sprite)
    : device_(device),
      font_(font),
      sprite_(sprite),
      maxLength_(maxLength),
      x_(x),
      caretPosition_{0.0f, y}
{}

// Defined here because destroying the unique_ptr needs the complete Texture type, which the header
// only declares.
TextEntry::~TextEntry()
{
    Close();
}

void TextEntry::Open()
{
    Close();
    auto caret = std::make_unique<Texture>(device_);
    if (caret->Load("Caret.LOC") == platform::kOk && caret->DeviceTexture() != nullptr) caret_ = std::move(caret);
}

void TextEntry::Close()
{
    caret_.reset();
    caretVisible_ = false;
    blinkTime_ = 0;
    text_.clear();
}

void TextEntry::OnKey(int key)
{
    if (IsLetter(key)) {
        // At maxLength_ further letters are dropped; the signed comparison makes a limit of zero
        // or less admit none.
        if (static_cast<int>(text_.size()) < maxLength_) text_.push_back(static_cast<char>(key));
    } else if ((key == platform::kKeyBackspace || key == platform::kKeyDelete) && !text_.empty()) {
        text_.pop_back();
    }
}

void TextEntry::Render()
{
    if (font_ == nullptr || caret_ == nullptr) return;
    const platform::Milliseconds now = platform::NowMs();
    // With blinkTime_ at 1000 a frame at 1190 changes nothing and one at 1210 toggles the caret;
    // the next toggle then waits until 1410.
    if (now - blinkTime_ >= kBlinkMs) {
        caretVisible_ = !caretVisible_;
        blinkTime_ = now;
    }
    if (caretVisible_) {
        caretPosition_.x = static_cast<float>(x_ + TextWidth(*font_, text_));
        caret_->SetPosition(caretPosition_);
        sprite_.Draw(caret_.get());
    }
    if (text_.empty()) return;
    const auto top = static_cast<std::int32_t>(caretPosition_.y);
    platform::Rect field{x_, top, x_ + 600, static_cast<std::int32_t>(caretPosition_.y + 100.0f)};
    font_->DrawText(text_, &field, platform::kTextLeft, kOpaqueWhite);
}
