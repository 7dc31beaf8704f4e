#pragma once

#include <vector>

#include "BuildContext.h"
#include "interface/ArtRecipe.h"

// Draws every interface picture that content/interface.json lists (cursors, item icons, the
// panel and its buttons, the save slot, the script pictures) into the output directory.
class InterfaceArt {
public:
    explicit InterfaceArt(const BuildContext& context);
    bool Build();

    // Reads the list; false with a message on a malformed file.
    static bool ReadRecipes(const std::filesystem::path& file, std::vector<ArtRecipe>* recipes, std::string* error);

private:
    const BuildContext& context_;
};

// The face used for text in pictures.
inline constexpr const char* kTextFacePath = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf";
