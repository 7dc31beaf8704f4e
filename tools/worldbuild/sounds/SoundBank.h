#pragma once

#include "BuildContext.h"

// Makes the sounds content/sounds.json lists: each room's music (composed, played through the
// soundfont, with its ambience under it, Ogg Vorbis) and the effects (WAV). Renderings come
// from the sound cache when their recipe is unchanged; the same recipe always gives the same
// bytes.
class SoundBank {
public:
    explicit SoundBank(const BuildContext& context);
    bool Build();

private:
    const BuildContext& context_;
};
