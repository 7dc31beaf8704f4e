/*
 * Draws the interface pictures listed in interface.json and writes them to the build's output
 * directory. ReadSpecs checks the whole list before Build paints anything; Build then takes each
 * entry through a fresh canvas, a painter chosen by its paint word and a writer chosen by its
 * format. The first failure is reported to the context's progress object, which must be set, and
 * ends the build.
 */
#include "InterfaceArt.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "Canvas.h"
#include "CursorPainter.h"
#include "ImageFiles.h"
#include "ItemPainter.h"
#include "PanelPainter.h"
#include "Progress.h"
#include "TextFace.h"

InterfaceArt::InterfaceArt(const BuildContext& context) : context_(context) {}

bool InterfaceArt::ReadSpecs(const std::filesystem::path& file, std::vector<ArtSpec>* specs, std::string* error)
{
    std::ifstream in(file);
    if (!in) {
        *error = file.string() + ": cannot open";
        return false;
    }
    // With exceptions switched off, broken JSON comes back as a discarded value, which the next
    // test turns into an ordinary error.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("images") || !doc["images"].is_array()) {
        *error = file.string() + ": not a list of images";
        return false;
    }
    for (const auto& item : doc["images"]) {
        ArtSpec spec;
        spec.file = item.value("file", "");
        spec.paint = item.value("paint", "");
        spec.shape = item.value("shape", "");
        spec.label = item.value("label", "");
        spec.format = item.value("format", "dds-alpha");
        spec.hover = item.value("hover", false);
        if (item.contains("size") && item["size"].is_array() && item["size"].size() == 2) {
            spec.width = item["size"][0].get<int>();
            spec.height = item["size"][1].get<int>();
        }
        // A name with a slash is refused so that each picture lands directly in the output
        // directory. Each side must be 1 to 4096 pixels.
        if (spec.file.empty() || spec.file.find('/') != std::string::npos || spec.width <= 0 || spec.height <= 0 ||
            spec.width > 4096 || spec.height > 4096) {
            *error = file.string() + ": image entry without a plain file name or with a bad size";
            return false;
        }
        // Entries are appended as they pass, so after a failure the list may already hold the
        // earlier ones.
        specs->push_back(spec);
    }
    return true;
}

bool InterfaceArt::Build()
{
    std::string error;
    std::vector<ArtSpec> specs;
    TextFace face;
    if (!ReadSpecs(context_.contentDir / "interface.json", &specs, &error) || !face.Load(kTextFacePath, &error)) {
        context_.progress->Error(error);
        return false;
    }
    context_.progress->Expect(1, 0.5);
    context_.progress->Step("drawing " + std::to_string(specs.size()) + " interface pictures", 0.5);
    for (const ArtSpec& spec : specs) {
        Canvas canvas(spec.width, spec.height);
        // Any paint word other than "cursor" and "item" goes to PaintPanelArt, which gets the
        // whole spec and the loaded face instead of just the shape.
        bool painted = spec.paint == "cursor" ? PaintCursor(spec.shape, canvas)
                       : spec.paint == "item" ? PaintItem(spec.shape, canvas)
                                              : PaintPanelArt(spec, face, canvas);
        if (!painted) {
            context_.progress->Error(spec.file + ": no painter \"" + spec.paint + " " + spec.shape + "\"");
            return false;
        }
        std::string path = (context_.outDir / spec.file).string();
        // A format that is neither "tga" nor "dds-opaque" is written as DDS with alpha, which is
        // also the default when the entry names none.
        bool written = spec.format == "tga"          ? WriteTga(path, canvas, &error)
                       : spec.format == "dds-opaque" ? WriteDds(path, canvas, DdsAlpha::Opaque, &error)
                                                     : WriteDds(path, canvas, DdsAlpha::Blended, &error);
        // Pictures written before a failure stay in the output directory, which is only a staging
        // place until the whole build succeeds.
        if (!written) {
            context_.progress->Error(error);
            return false;
        }
    }
    return true;
}
