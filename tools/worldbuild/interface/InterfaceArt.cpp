/*
 * Turns the recipe list into image files. Build reads the list and loads the typeface, then for
 * each recipe makes a canvas, hands it to the painter the recipe names and writes it in the
 * recipe's format. The first failure is reported through the context's progress and ends the
 * build, with pictures written earlier left in place.
 */
#include "interface/InterfaceArt.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "ImageFiles.h"
#include "Progress.h"
#include "interface/Canvas.h"
#include "interface/CursorPainter.h"
#include "interface/IconPainter.h"
#include "interface/ItemPainter.h"
#include "interface/MenuPainter.h"
#include "interface/PanelPainter.h"
#include "interface/TextFace.h"

// Keeps a reference to the context, which must outlive this object.
InterfaceArt::InterfaceArt(const BuildContext& context)
    : context_(context)
{}

bool InterfaceArt::ReadRecipes(const std::filesystem::path& file, std::vector<ArtRecipe>* recipes, std::string* error)
{
    std::ifstream in(file);
    if (!in) {
        *error = file.string() + ": cannot open";
        return false;
    }
    // With exceptions turned off, broken JSON comes back as a discarded value, which the next test
    // catches.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("images") || !doc["images"].is_array()) {
        *error = file.string() + ": not a list of images";
        return false;
    }
    // The fallbacks here stand for absent keys. Without a two-element size array the recipe keeps
    // its default of 128 x 128.
    for (const auto& item : doc["images"]) {
        ArtRecipe recipe;
        recipe.file = item.value("file", "");
        recipe.paint = item.value("paint", "");
        recipe.shape = item.value("shape", "");
        recipe.label = item.value("label", "");
        recipe.format = item.value("format", "dds-alpha");
        recipe.hover = item.value("hover", false);
        if (item.contains("size") && item["size"].is_array() && item["size"].size() == 2) {
            recipe.width = item["size"][0].get<int>();
            recipe.height = item["size"][1].get<int>();
        }
        // Refusing a slash keeps the name from reaching into subfolders when it is joined to the
        // output directory. Sizes from 1 to 4096 pass. Entries read before a bad one stay in the
        // list, so use it only on success.
        if (recipe.file.empty() || recipe.file.find('/') != std::string::npos || recipe.width <= 0 ||
            recipe.height <= 0 || recipe.width > 4096 || recipe.height > 4096) {
            *error = file.string() + ": image entry without a plain file name or with a bad size";
            return false;
        }
        recipes->push_back(recipe);
    }
    return true;
}

bool InterfaceArt::Build()
{
    std::string error;
    std::vector<ArtRecipe> recipes;
    TextFace face;
    // The face is loaded only if the list was read, so error holds the message of whichever step
    // failed.
    if (!ReadRecipes(context_.contentDir / "interface.json", &recipes, &error) || !face.Load(kTextFacePath, &error)) {
        context_.progress->Error(error);
        return false;
    }
    context_.progress->Expect(1, 0.5);
    context_.progress->Step("drawing " + std::to_string(recipes.size()) + " interface pictures", 0.5);
    for (const ArtRecipe& recipe : recipes) {
        // A fresh, fully transparent canvas per recipe; what the painter leaves alone stays
        // transparent.
        Canvas canvas(recipe.width, recipe.height);
        bool painted = true;
        if (recipe.paint == "icon")
            PaintIcon(face, canvas);
        else if (recipe.paint == "menu-plate")
            PaintMenuPlate(recipe.label, face, canvas);
        else
            painted = recipe.paint == "cursor" ? PaintCursor(recipe.shape, canvas)
                      : recipe.paint == "item" ? PaintItem(recipe.shape, canvas)
                                               : PaintPanelArt(recipe, face, canvas);
        if (!painted) {
            context_.progress->Error(recipe.file + ": no painter \"" + recipe.paint + " " + recipe.shape + "\"");
            return false;
        }
        std::string path = (context_.outDir / recipe.file).string();
        // PNG, TGA and opaque DDS are matched by name; other values, the default dds-alpha among
        // them, are written as DDS with blended alpha.
        bool written = recipe.format == "png"          ? WritePng(path, canvas, &error)
                       : recipe.format == "tga"        ? WriteTga(path, canvas, &error)
                       : recipe.format == "dds-opaque" ? WriteDds(path, canvas, DdsAlpha::Opaque, &error)
                                                       : WriteDds(path, canvas, DdsAlpha::Blended, &error);
        if (!written) {
            context_.progress->Error(error);
            return false;
        }
    }
    return true;
}
