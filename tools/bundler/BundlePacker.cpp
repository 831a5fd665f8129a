/*
 * Walks a folder, works out from the end of each file's name what kind of asset it is, checks its
 * bytes and hands it to a bundle writer. KindOf chooses the kind, Check tries the payload with the
 * engine's own parsers and decoders, and PackFolder joins the two, sending glTF files through
 * LoadGltfMesh instead. The first file that fails ends the packing with its path in the error, so
 * no partial container is returned.
 */
#include "BundlePacker.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <optional>

#include <nlohmann/json.hpp>

#include "GltfMesh.h"
#include "engine/AssetBundle.h"
#include "engine/Render/Shader.h"
#include "engine/Template.h"

namespace {

using engine::AssetKind;
using Json = nlohmann::json;

bool EndsWith(const std::string& lower, std::string_view ending) { return lower.ends_with(ending); }

// The kind a file packs as; none for a file not packed (glTF buffers) or unknown (error set).
std::optional<AssetKind> KindOf(const std::string& lowerName, bool& unknown) {
    unknown = false;
    // The longer endings must be tried before plain .json: door.prefab.json also ends in .json and
    // would otherwise pack as Settings.
    if (EndsWith(lowerName, ".prefab.json")) return AssetKind::Template;
    if (EndsWith(lowerName, ".scene.json")) return AssetKind::Scene;
    if (EndsWith(lowerName, ".json")) return AssetKind::Settings;
    if (EndsWith(lowerName, ".mat")) return AssetKind::Material;
    if (EndsWith(lowerName, ".gltf") || EndsWith(lowerName, ".glb")) return AssetKind::Mesh;
    // The image ending is found first and then looked for again behind .sprite: a.sprite.png is a
    // Sprite, a.png a Texture.
    for (std::string_view image : {".png", ".jpg", ".jpeg"})
        if (EndsWith(lowerName, image))
            return EndsWith(lowerName, ".sprite" + std::string(image)) ? AssetKind::Sprite : AssetKind::Texture;
    if (EndsWith(lowerName, ".ogg") || EndsWith(lowerName, ".wav")) return AssetKind::Sound;
    if (EndsWith(lowerName, ".txt")) return AssetKind::Text;
    // Names that no rule matched end here: a .bin is passed over quietly, anything else raises the
    // flag that stops the packing.
    unknown = !EndsWith(lowerName, ".bin");
    return std::nullopt;
}

// An empty file gives an empty vector, which the caller can tell from the nullopt of a file that
// did not open.
std::optional<std::vector<uint8_t>> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Why the payload is not a valid asset of its kind; empty when it is.
std::string Check(AssetKind kind, const std::vector<uint8_t>& payload) {
    const std::string_view text(reinterpret_cast<const char*>(payload.data()), payload.size());
    switch (kind) {
        case AssetKind::Template: {
            const auto parsed = engine::Template::Parse(text, "");
            return parsed ? "" : parsed.Error().message;
        }
        case AssetKind::Scene:
        case AssetKind::Settings:
        case AssetKind::Material: {
            // The false turns exceptions off, so a syntax error arrives as a discarded value.
            const Json document = Json::parse(text, nullptr, false);
            if (document.is_discarded()) return "not JSON";
            if (kind == AssetKind::Scene && !(document.contains("objects") && document["objects"].is_array()))
                return "a scene document needs an \"objects\" array";
            if (kind == AssetKind::Material) {
                const Json shader = document.value("shader", Json());
                if (!shader.is_string() || !engine::Shader::Find(shader.get<std::string>()))
                    return "no built-in shader named";
            }
            return "";
        }
        case AssetKind::Texture:
        // The 0 by 0 texture exists only to try the decoder and is dropped at once; the bundle
        // gets the original image bytes.
        case AssetKind::Sprite: return engine::Texture2D(0, 0).LoadImage(payload) ? "" : "not a PNG or JPEG image";
        // Sound and Text have no check, and Mesh does not come here because PackFolder handles it
        // earlier.
        default: return "";
    }
}

}  // namespace

std::optional<std::vector<uint8_t>> PackFolder(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        error = "not a folder: " + folder.string();
        return std::nullopt;
    }
    engine::AssetBundleWriter writer;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
        if (!item.is_regular_file()) continue;
        // This spelling goes to the writer and into error messages; the lower-cased copy below
        // serves only to choose the kind.
        const std::string path = item.path().lexically_relative(folder).generic_string();
        std::string lower = path;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        auto fail = [&](const std::string& why) {
            error = path + ": " + why;
            return std::nullopt;
        };
        bool unknown = false;
        const std::optional<AssetKind> kind = KindOf(lower, unknown);
        if (unknown) return fail("no asset kind for this file type");
        if (!kind) continue;
        // A mesh goes in converted, not as file bytes, so it bypasses ReadFile and Check and
        // reports the loader's own message.
        if (*kind == AssetKind::Mesh) {
            std::string meshError;
            auto mesh = LoadGltfMesh(item.path(), meshError);
            if (!mesh) return fail(meshError);
            if (const auto added = writer.AddMesh(path, *mesh); !added) return fail(added.Error().message);
            continue;
        }
        std::optional<std::vector<uint8_t>> payload = ReadFile(item.path());
        if (!payload) return fail("cannot read");
        if (std::string fault = Check(*kind, *payload); !fault.empty()) return fail(fault);
        if (const auto added = writer.Add(path, *kind, std::move(*payload)); !added) return fail(added.Error().message);
    }
    return writer.Finish();
}
