#pragma once

#include "BuildContext.h"

// Synthesises the sound effects and music loops content/sounds.json lists, as 16-bit mono WAV
// files: the same sources always give the same bytes.
class SoundBank {
public:
    explicit SoundBank(const BuildContext& context);
    bool Build();

private:
    const BuildContext& context_;
};
