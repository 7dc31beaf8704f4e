#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {
class RenderDevice;
}

// The small picture a save slot shows: the middle band of the frame at the moment of saving,
// as large as the slot's screen, kept as a PNG beside the slot's file (whose format stays).
// Asked for when the player leaves for the save screen, taken from the next frame once the room
// is drawn (before the panel, the text and the fade), written when the slot is.
class SavePicture {
public:
    static constexpr std::uint32_t kWidth = 237;
    static constexpr std::uint32_t kHeight = 111;
    // Where it sits on the slot's picture: inside the slot's screen.
    static constexpr std::int32_t kLeft = 14;
    static constexpr std::int32_t kTop = 14;

    // Each pixel the average of the frame's pixels it covers; empty unless the frame holds
    // width * height pixels.
    static std::vector<std::uint32_t> FromFrame(const std::vector<std::uint32_t>& frame, std::uint32_t width,
                                                std::uint32_t height);
    // SAVEGAME01.X keeps SAVEGAME01.png.
    static std::filesystem::path FileFor(const std::filesystem::path& slotFile);

    void Want() { wanted_ = true; }
    // Reads the back buffer when a picture was asked for.
    void TakeIfWanted(platform::RenderDevice& device);
    // False, with the file removed so an older picture tells no lie, without a picture or when
    // it cannot be written (one line on stderr then).
    bool Write(const std::filesystem::path& file) const;

private:
    bool wanted_ = false;
    std::vector<std::uint32_t> pixels_;
};
