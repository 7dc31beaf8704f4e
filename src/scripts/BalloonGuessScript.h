#pragma once

#include <memory>
#include <string>

#include "platform/Clock.h"
#include "scripts/EventScript.h"

class Texture;

// The close-up of Marlo's balloon jar: Vex types a number and submits it with Enter or the
// Guess button; Marlo answers. The typed number stays for the whole game.
class BalloonGuessScript final : public EventScript {
public:
    static constexpr std::size_t kMaxDigits = 50;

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
    void DrawCaret();

    std::string typed_ = "0";
    std::unique_ptr<Texture> caret_;
    platform::Milliseconds blinkTime_ = 0;
    bool caretVisible_ = false;
};
