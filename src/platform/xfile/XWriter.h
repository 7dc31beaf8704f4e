#pragma once

#include <string>
#include <string_view>
#include <vector>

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
//   std::string error;
//   if (!writer.WriteFile("SAVEGAME01.X", &error)) LogFileError("SAVEGAME01.X", error);
class XWriter {
public:
    XWriter();
    explicit XWriter(XTemplateSet templates);

    bool RegisterTemplates(std::string_view xfile, std::string* error = nullptr);
    const XTemplateSet& Templates() const { return templates_; }
    // Writes the declaration of a known template (by name) into the file. False if unknown.
    bool DeclareTemplate(std::string_view name);
    void AddObject(XOutputObject object);

    // The whole file. False, with the reason, when an object's values do not fit its
    // template (too few, too many, wrong kind) or its template is unknown.
    bool WriteText(std::string* out, std::string* error = nullptr) const;
    // The same content in the binary form ("xof 0303bin 0032", or 0064 with doubles), for
    // tools and tests that need binary files.
    bool WriteBinary(std::string* out, std::string* error = nullptr, bool doubles = false) const;
    enum class Form { Text, Binary };
    // Writes the file to a temporary file next to path and renames it over path, so a failed save never
    // leaves a half-written file.
    bool WriteFile(const std::string& path, std::string* error = nullptr, Form form = Form::Text) const;

private:
    XTemplateSet templates_;
    std::vector<std::string> declared_;
    std::vector<XOutputObject> objects_;
};

} // namespace platform
