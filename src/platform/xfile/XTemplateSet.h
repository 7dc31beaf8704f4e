#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/xfile/XTemplate.h"

namespace platform {

// Templates known by name and by GUID. Copies share the template objects, so a document can
// keep the set it was parsed with alive cheaply. A later template with the same name or GUID
// replaces the earlier one for look-ups; objects already made with the earlier one keep it.
// A name is looked up exactly, then without regard to case unless two templates share it so.
class XTemplateSet {
public:
    // The usual standard set (Header, Vector, Mesh, Frame, AnimationKey, SkinWeights...).
    static const XTemplateSet& Standard();

    void Add(std::shared_ptr<const XTemplate> t);
    const XTemplate* FindByName(std::string_view name) const;
    const XTemplate* FindByGuid(const XGuid& guid) const;
    // All templates in the order they were added.
    const std::vector<std::shared_ptr<const XTemplate>>& All() const { return all_; }

private:
    std::vector<std::shared_ptr<const XTemplate>> all_;
    std::unordered_map<std::string_view, const XTemplate*> byName_;
    // Lower-case name to template; null when two templates differ only in case.
    std::unordered_map<std::string, const XTemplate*> byFoldedName_;
    std::map<XGuid, const XTemplate*> byGuid_;
};

// GUIDs of the standard templates, for loaders that look objects up by template.
namespace xguid {
inline constexpr XGuid Header = XGuid::FromString("3D82AB43-62DA-11CF-AB39-0020AF71E433");
inline constexpr XGuid Vector = XGuid::FromString("3D82AB5E-62DA-11CF-AB39-0020AF71E433");
inline constexpr XGuid Coords2d = XGuid::FromString("F6F23F44-7686-11CF-8F52-0040333594A3");
inline constexpr XGuid Matrix4x4 = XGuid::FromString("F6F23F45-7686-11CF-8F52-0040333594A3");
inline constexpr XGuid ColorRGBA = XGuid::FromString("35FF44E0-6C7C-11CF-8F52-0040333594A3");
inline constexpr XGuid ColorRGB = XGuid::FromString("D3E16E81-7835-11CF-8F52-0040333594A3");
inline constexpr XGuid IndexedColor = XGuid::FromString("1630B820-7842-11CF-8F52-0040333594A3");
inline constexpr XGuid Boolean = XGuid::FromString("4885AE61-78E8-11CF-8F52-0040333594A3");
inline constexpr XGuid Boolean2d = XGuid::FromString("4885AE63-78E8-11CF-8F52-0040333594A3");
inline constexpr XGuid MaterialWrap = XGuid::FromString("4885AE60-78E8-11CF-8F52-0040333594A3");
inline constexpr XGuid TextureFilename = XGuid::FromString("A42790E1-7810-11CF-8F52-0040333594A3");
inline constexpr XGuid Material = XGuid::FromString("3D82AB4D-62DA-11CF-AB39-0020AF71E433");
inline constexpr XGuid MeshFace = XGuid::FromString("3D82AB5F-62DA-11CF-AB39-0020AF71E433");
inline constexpr XGuid MeshFaceWraps = XGuid::FromString("4885AE62-78E8-11CF-8F52-0040333594A3");
inline constexpr XGuid MeshTextureCoords = XGuid::FromString("F6F23F40-7686-11CF-8F52-0040333594A3");
inline constexpr XGuid MeshMaterialList = XGuid::FromString("F6F23F42-7686-11CF-8F52-0040333594A3");
inline constexpr XGuid MeshNormals = XGuid::FromString("F6F23F43-7686-11CF-8F52-0040333594A3");
inline constexpr XGuid MeshVertexColors = XGuid::FromString("1630B821-7842-11CF-8F52-0040333594A3");
inline constexpr XGuid Mesh = XGuid::FromString("3D82AB44-62DA-11CF-AB39-0020AF71E433");
inline constexpr XGuid FrameTransformMatrix = XGuid::FromString("F6F23F41-7686-11CF-8F52-0040333594A3");
inline constexpr XGuid Frame = XGuid::FromString("3D82AB46-62DA-11CF-AB39-0020AF71E433");
inline constexpr XGuid FloatKeys = XGuid::FromString("10DD46A9-775B-11CF-8F52-0040333594A3");
inline constexpr XGuid TimedFloatKeys = XGuid::FromString("F406B180-7B3B-11CF-8F52-0040333594A3");
inline constexpr XGuid AnimationKey = XGuid::FromString("10DD46A8-775B-11CF-8F52-0040333594A3");
inline constexpr XGuid AnimationOptions = XGuid::FromString("E2BF56C0-840F-11CF-8F52-0040333594A3");
inline constexpr XGuid Animation = XGuid::FromString("3D82AB4F-62DA-11CF-AB39-0020AF71E433");
inline constexpr XGuid AnimationSet = XGuid::FromString("3D82AB50-62DA-11CF-AB39-0020AF71E433");
inline constexpr XGuid AnimTicksPerSecond = XGuid::FromString("9E415A43-7BA6-4A73-8743-B73D47E88476");
inline constexpr XGuid XSkinMeshHeader = XGuid::FromString("3CF169CE-FF7C-44AB-93C0-F78F62D172E2");
inline constexpr XGuid VertexDuplicationIndices = XGuid::FromString("B8D65549-D7C9-4995-89CF-53A9A8B031E3");
inline constexpr XGuid SkinWeights = XGuid::FromString("6F0D123B-BAD2-4167-A0D0-80224F25FABB");
inline constexpr XGuid FVFData = XGuid::FromString("B6E70A0E-8EF9-4E83-94AD-ECC8B0C04897");
inline constexpr XGuid VertexElement = XGuid::FromString("F752461C-1E23-48F6-B9F8-8350850F336F");
inline constexpr XGuid DeclData = XGuid::FromString("BF22E553-292C-4781-9FEA-62BD554BDD93");
inline constexpr XGuid EffectInstance = XGuid::FromString("E331F7E4-0559-4CC2-8E99-1CEC1657928F");
inline constexpr XGuid EffectParamFloats = XGuid::FromString("3014B9A0-62F5-478C-9B86-E4AC9F4E418B");
inline constexpr XGuid EffectParamString = XGuid::FromString("1DBC4C88-94C1-46EE-9076-2C28818C9481");
inline constexpr XGuid EffectParamDWord = XGuid::FromString("E13963BC-AE51-4C5D-B00F-CFA3A9D97CE5");
inline constexpr XGuid FaceAdjacency = XGuid::FromString("A64C844A-E282-4756-8B80-250CDE04398C");
inline constexpr XGuid Guid = XGuid::FromString("A42790E0-7810-11CF-8F52-0040333594A3");
inline constexpr XGuid StringProperty = XGuid::FromString("7F0F21E0-BFE1-11D1-82C0-00A0C9697271");
inline constexpr XGuid PropertyBag = XGuid::FromString("7F0F21E1-BFE1-11D1-82C0-00A0C9697271");
inline constexpr XGuid ExternalVisual = XGuid::FromString("98116AA0-BDBA-11D1-82C0-00A0C9697271");
inline constexpr XGuid RightHanded = XGuid::FromString("7F5D5EA0-D53A-11D1-82C0-00A0C9697271");
inline constexpr XGuid Patch = XGuid::FromString("A3EB5D44-FC22-429D-9AFB-3221CB9719A6");
inline constexpr XGuid PatchMesh = XGuid::FromString("D02C95CC-EDBA-4305-9B5D-1820D7704BBF");
inline constexpr XGuid PatchMesh9 = XGuid::FromString("B9EC94E1-B9A6-4251-BA18-94893F02C0EA");
inline constexpr XGuid CompressedAnimationSet = XGuid::FromString("7F9B00B3-F125-4890-876E-1C42BF697C4D");
} // namespace xguid

} // namespace platform
