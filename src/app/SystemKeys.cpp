/*
 * Carries out the keys that change settings or take a screenshot. OnKeyDown picks the action;
 * changes to the volume, music or full screen go into settings_ and through Keep, which applies
 * the volumes and writes the file. Show starts a short note, which Note and Render drop after
 * kNoteMs. Until Use supplies a file, changes are not written.
 */
#include "app/SystemKeys.h"

#include <algorithm>

#include "input/SoundPlayer.h"
#include "input/TextDisplay.h"
#include "platform/ScreenshotFile.h"
#include "platform/UserDirectories.h"

SystemKeys::SystemKeys(platform::Platform* platform, SoundPlayer* sounds)
    : platform_(platform),
      sounds_(sounds),
      note_(std::make_unique<TextDisplay>(platform ? &platform->Device() : nullptr, kNoteRect))
{}

// Defined here, where TextDisplay is a complete type, because unique_ptr needs that to delete it.
SystemKeys::~SystemKeys() = default;

void SystemKeys::Use(const Settings& settings, std::filesystem::path file)
{
    settings_ = settings;
    file_ = std::move(file);
    if (sounds_) sounds_->SetVolumes(settings_.MusicGain(), settings_.EffectsGain());
}

bool SystemKeys::OnKeyDown(int key, bool alt)
{
    // Enter without Alt reaches the default case below and returns false, so it is not claimed.
    if (alt && key == platform::kKeyEnter) {
        ToggleFullscreen();
        return true;
    }
    switch (key) {
        case platform::kKeyF12: TakeScreenshot(); return true;
        case platform::kKeyPageUp: ChangeEffectsVolume(1); return true;
        case platform::kKeyPageDown: ChangeEffectsVolume(-1); return true;
        case platform::kKeyEnd: ToggleMusic(); return true;
        case platform::kKeySpace: marksKeyHeld_ = true; return true;
        default: return false;
    }
}

void SystemKeys::OnKeyUp(int key)
{
    if (key == platform::kKeySpace) marksKeyHeld_ = false;
}

void SystemKeys::ChangeEffectsVolume(int steps)
{
    // At 10, Page Up leaves 10, yet the file is still written and the note shown.
    settings_.effectsVolume = std::clamp(settings_.effectsVolume + steps, 0, Settings::kVolumeSteps);
    Keep();
    Show("Effects volume " + std::to_string(settings_.effectsVolume) + " of " + std::to_string(Settings::kVolumeSteps));
}

void SystemKeys::ToggleMusic()
{
    settings_.musicMuted = !settings_.musicMuted;
    Keep();
    Show(settings_.musicMuted ? "Music off" : "Music on");
}

void SystemKeys::ToggleFullscreen()
{
    if (!platform_) return;
    platform_->SetFullscreen(!platform_->IsFullscreen());
    // Read back from the platform, so that the file keeps the mode it reports and not the one
    // asked for.
    settings_.fullscreen = platform_->IsFullscreen();
    Keep();
}

void SystemKeys::TakeScreenshot()
{
    if (!platform_) return;
    // The shot is of the last frame shown: the note of this key is not in it.
    if (!platform::SaveScreenshot(platform_->Device(), platform::ScreenshotsDirectory()).empty())
        Show("Screenshot saved");
}

void SystemKeys::Keep()
{
    if (sounds_) sounds_->SetVolumes(settings_.MusicGain(), settings_.EffectsGain());
    // The result is not needed: SaveSettings logs a failure, and the new values stay in use.
    if (!file_.empty()) SaveSettings(file_, settings_);
}

void SystemKeys::Show(const std::string& text)
{
    note_->SetText(text);
    noteShownAt_ = platform::NowMs();
}

std::string SystemKeys::Note() const
{
    // A note shown at 1000 ms is returned until 2499 and gone from 2500. Its text stays in note_,
    // so this test alone hides it.
    if (note_->GetText().empty() || platform::NowMs() - noteShownAt_ >= kNoteMs) return {};
    return note_->GetText();
}

void SystemKeys::Render()
{
    if (!Note().empty()) note_->Render();
}
