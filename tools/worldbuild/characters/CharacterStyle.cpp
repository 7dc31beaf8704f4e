#include "characters/CharacterStyle.h"

float SleeveFullness(Outfit outfit)
{
    return outfit == Outfit::PrisonOveralls ? 1.0f : 1.12f;
}

// Stockings under a skirt are no looser than the legs.
float TrouserFullness(Outfit outfit)
{
    return outfit == Outfit::PrisonOveralls ? 1.05f : 1.0f;
}
