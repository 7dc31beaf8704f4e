#pragma once

#include <memory>
#include <string>

#include "platform/Clock.h"
#include "scripts/EventScript.h"

class Texture;
namespace platform {
class Font;
}

// The close-up of Marlo's balloon jar: Vex types a number and submits it with Enter or the
// Guess button; Marlo answers. The typed number stays for the whole game.
class BalloonGuessScript final : public EventScript {
public:
    static constexpr std::size_t kMaxDigits = 50;
    // The digits fill the field's line: the text line's font would leave them small in it.
    static constexpr std::int32_t kDigitHeight = 36;

    explicit BalloonGuessScript(const ScriptContext& context);
    ~BalloonGuessScript() override;

    int HandleMouse() override;
    HotAreas GetHotAreas() const override;
    void OnKeyDown(int key) override;
    int Render() override;
    int Activate() override;
    int Deactivate() override;
    void OnStoryReset() override;

    const std::string& Typed() const { return typed_; }
    bool CaretVisible() const { return caretVisible_; }

private:
    void Submit() const;
    void DrawCaret(platform::Font& font);

    std::string typed_ = "0";
    std::unique_ptr<Texture> caret_;
    std::unique_ptr<platform::Font> digits_;
    platform::Milliseconds blinkTime_ = 0;
    bool caretVisible_ = false;

public:
    ExplorerInputs GetExplorerInputs() const override;
};
