#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/xfile/XGuid.h"

// The templates of a character profile file. The reader knows them by GUID only; every profile
// file declares them itself, and writers of profiles can register this text.
struct CharacterProfile {
    static inline const platform::XGuid kProfile = platform::XGuid::FromString("85739462-CA56-4991-BC7B-AFE7FBEA34DA");
    static inline const platform::XGuid kAnimations =
        platform::XGuid::FromString("3C64B17C-800C-440D-B073-CE4CDF83D49E");
    static inline const platform::XGuid kAnimation =
        platform::XGuid::FromString("CB6639A6-F89E-4A4A-8B2E-D41895AA1A76");
    static inline const platform::XGuid kSounds = platform::XGuid::FromString("56449EB4-D478-4E4E-B23C-61C2DE14ECC1");
    static inline const platform::XGuid kSound = platform::XGuid::FromString("03908E36-8DA2-48F1-BF94-C20ECAD788AD");

    static constexpr std::string_view kTemplates = R"(xof 0303txt 0032
template D3DX_PROFILE {
 <85739462-CA56-4991-BC7B-AFE7FBEA34DA>
 STRING ModelFile;
 [...]
}
template D3DX_PROFILEANIMS {
 <3C64B17C-800C-440D-B073-CE4CDF83D49E>
 [...]
}
template D3DX_PROFILEANIM {
 <CB6639A6-F89E-4A4A-8B2E-D41895AA1A76>
 DWORD AnimationIndex;
 STRING AnimationFile;
}
template D3DX_PROFILESOUNDS {
 <56449EB4-D478-4E4E-B23C-61C2DE14ECC1>
 [...]
}
template D3DX_PROFILESOUND {
 <03908E36-8DA2-48F1-BF94-C20ECAD788AD>
 STRING SoundFile;
 DWORD SoundID;
}
)";
};

// One sound of a profile, registered with the sound player under its identifier.
struct ProfileSound {
    std::string fileName;
    std::int32_t id = 0;
};
