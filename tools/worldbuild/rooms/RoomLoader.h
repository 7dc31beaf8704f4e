#pragma once

#include <filesystem>
#include <string>

#include "rooms/RoomSource.h"

// Reads one room's JSON source. False with a message naming the file and the entry at fault.
bool LoadRoomSource(const std::filesystem::path& file, RoomSource* room, std::string* error);
