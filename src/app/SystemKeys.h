#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "menus/Settings.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/Rect.h"

class SoundPlayer;
class TextDisplay;

// The keys that work the game rather than the story: Alt+Enter full screen, F12 a screenshot,
// Page Up and Page Down the effects volume, End the music on or off, Space (held) the hot-spot
// marks. No script reads any of them as typing: the riddles take letters, the keypad and
// F1-F11, the guess takes digits. What changes is kept in the settings file and shown briefly.
class SystemKeys {
public:
    static constexpr platform::Milliseconds kNoteMs = 1500;
    static constexpr platform::Rect kNoteRect{70, 14, 995, 60};

    // Both are borrowed.
    SystemKeys(platform::Platform& platform, SoundPlayer& sounds);
    ~SystemKeys();
    SystemKeys(const SystemKeys&) = delete;
    SystemKeys& operator=(const SystemKeys&) = delete;

    // Takes the settings read at start; changes are written to `file` (none when empty).
    void Use(const Settings& settings, std::filesystem::path file);
    const Settings& Current() const { return settings_; }
    // Settings chosen elsewhere (the options screen): the volumes and the full screen applied,
    // the whole kept.
    void Change(const Settings& settings);

    // True when the key was one of these (the story does not get it then).
    bool OnKeyDown(int key, bool alt);
    void OnKeyUp(int key);
    // A key let go while the window was away never reports its release.
    void ReleaseAll() { marksKeyHeld_ = false; }
    bool MarksKeyHeld() const { return marksKeyHeld_; }

    // The note while it is fresh; empty otherwise.
    std::string Note() const;
    void Render();

private:
    void ChangeEffectsVolume(int steps);
    void ToggleMusic();
    void ToggleFullscreen();
    void TakeScreenshot();
    void Keep();
    void Show(const std::string& text);

    platform::Platform& platform_;
    SoundPlayer& sounds_;
    std::unique_ptr<TextDisplay> note_;
    platform::Milliseconds noteShownAt_ = 0;
    Settings settings_;
    std::filesystem::path file_;
    bool marksKeyHeld_ = false;
};
