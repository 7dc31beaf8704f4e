#pragma once

#include <memory>
#include <string>

#include "platform/Clock.h"
#include "platform/Math.h"

namespace platform {
class Font;
class RenderDevice;
} // namespace platform
class Sprite;
class Texture;

// A box a word is typed into, with a blinking caret after the last letter. Only letters go in;
// backspace and delete take the last one out.
class TextEntry {
public:
    TextEntry(platform::RenderDevice* device, platform::Font* font, int x, float y, int maxLength, Sprite& sprite);
    ~TextEntry();
    TextEntry(const TextEntry&) = delete;
    TextEntry& operator=(const TextEntry&) = delete;

    // Starts afresh with its caret; a caret that fails to load has said so, and nothing is drawn.
    void Open();
    void Close();
    void OnKey(int key);
    void Render();

    const std::string& Text() const { return text_; }
    bool CaretVisible() const { return caretVisible_; }
    const platform::Vec2& CaretPosition() const { return caretPosition_; }
    bool HasCaret() const { return caret_ != nullptr; }

private:
    platform::RenderDevice* device_;
    platform::Font* font_;
    Sprite& sprite_;
    std::unique_ptr<Texture> caret_;
    bool caretVisible_ = false;
    platform::Milliseconds blinkTime_ = 0;
    std::string text_;
    int maxLength_;
    int x_;
    platform::Vec2 caretPosition_;
};
