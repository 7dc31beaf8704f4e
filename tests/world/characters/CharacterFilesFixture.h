#pragma once

#include <filesystem>
#include <string>

#include "platform/xfile/XFile.h"

// The character files the cases read: under CTest built once for all of them, run by hand once
// per program.
class CharacterFilesFixture {
public:
    static const std::filesystem::path& Directory();
    static std::string Path(const std::string& file) { return (Directory() / file).string(); }
    static platform::XReadOutcome Read(const std::string& file);
    // The first object of a template anywhere in the document, depth first in file order, as
    // the game's model loader finds its mesh.
    static const platform::XDataObject* FindFirst(const platform::XDocument& document, const platform::XGuid& guid);
};
