#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Outcome.h"
#include "platform/xfile/XOutputObject.h"
#include "platform/xfile/XTemplateSet.h"

namespace platform {

// Writes X files in the text form ("xof 0303txt 0032"): template declarations, then data
// objects with their children. Output is deterministic; floats are written with the fewest
// digits that read back to the same value.
//
//   XWriter writer;                               // knows the standard templates
//   writer.RegisterTemplates(kGameTemplates);     // the game's own, from X text
//   writer.DeclareTemplate("D3DX_SAVEFLAG");      // written into the file, in call order
//   XOutputObject info("D3DX_GAMEINFO", "SaveGameData");
//   info.String("Corridor.x").Dword(2).Dword(300).Dword(500);
//   info.AddChild(XOutputObject("D3DX_SAVEFLAG", "SaveGameFlag")).Dword(5).Dword(1);
//   writer.AddObject(std::move(info));
//   if (core::Status saved = writer.WriteFile("SAVEGAME01.X"); !saved) LogFileError("SAVEGAME01.X", saved.Reason());
class XWriter {
public:
    XWriter();
    explicit XWriter(XTemplateSet templates);

    core::Status RegisterTemplates(std::string_view xfile);
    const XTemplateSet& Templates() const { return templates_; }
    // Writes the declaration of a known template (by name) into the file. False if unknown.
    bool DeclareTemplate(std::string_view name);
    void AddObject(XOutputObject object);

    // The whole file, or the reason when an object's values do not fit its
    // template (too few, too many, wrong kind) or its template is unknown.
    core::Outcome<std::string> WriteText() const;
    // The same content in the binary form ("xof 0303bin 0032", or 0064 with doubles), for
    // tools and tests that need binary files.
    core::Outcome<std::string> WriteBinary(bool doubles = false) const;
    enum class Form { Text, Binary };
    // Writes the file to a temporary file next to path and renames it over path, so a failed save never
    // leaves a half-written file.
    core::Status WriteFile(const std::string& path, Form form = Form::Text) const;

private:
    XTemplateSet templates_;
    std::vector<std::string> declared_;
    std::vector<XOutputObject> objects_;
};

} // namespace platform
