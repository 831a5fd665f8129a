#include "NamedTextures.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "World.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "engine/Resources.h"
#include "engine/UI/Image.h"
#include "engine/UI/RawImage.h"

namespace engine {

namespace {
struct NamedSprite {
    std::shared_ptr<Texture2D> texture;
    RectOffset border;
};

std::map<std::string, NamedSprite, std::less<>>& Cache() {
    static std::map<std::string, NamedSprite, std::less<>> cache;
    return cache;
}

struct BorderFile {
    int left = 0, right = 0, top = 0, bottom = 0;
    template <class M>
    void Map(M& m) {
        m("left", left);
        m("right", right);
        m("top", top);
        m("bottom", bottom);
    }
};

RectOffset ReadBorder(std::string_view name) {
    auto bytes = Resources::LoadBytes(std::string(name) + ".border", {".json"});
    if (!bytes) return {};
    const Result<BorderFile> read =
        json::FromJson<BorderFile>(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!read) {
        Debug::LogWarning("Sprite border of " + std::string(name) + " unreadable: " + read.Error().message);
        return {};
    }
    const BorderFile& file = *read;
    auto nonNegative = [](int v) { return std::max(0, v); };
    return {nonNegative(file.left), nonNegative(file.right), nonNegative(file.top), nonNegative(file.bottom)};
}

[[maybe_unused]] const bool resetHook = (Engine::AddResetHook([] { Cache().clear(); }), true);

std::shared_ptr<Texture2D> Read(std::string_view name) {
    if (auto bytes = Resources::LoadBytes(name, {".png", ".jpg"})) {
        auto texture = std::make_shared<Texture2D>(0, 0);
        if (texture->LoadImage(*bytes)) {
            texture->name = std::string(name);
            // Sprites end at their edges: repeating would bleed the opposite edge into them.
            texture->wrapMode = TextureWrapMode::Clamp;
            return texture;
        }
    }
    Debug::LogWarning("Missing texture resource " + std::string(name));
    return nullptr;
}

const NamedSprite& Find(std::string_view name) {
    if (auto it = Cache().find(name); it != Cache().end()) return it->second;
    auto texture = Read(name);
    RectOffset border = texture ? ReadBorder(name) : RectOffset{};
    return Cache().emplace(std::string(name), NamedSprite{std::move(texture), border}).first->second;
}
}  // namespace

std::shared_ptr<Texture2D> FindNamedTexture(std::string_view name) {
    return name.empty() ? nullptr : Find(name).texture;
}

RectOffset FindSpriteBorder(std::string_view name) { return name.empty() ? RectOffset{} : Find(name).border; }

void ForgetUnusedNamedTextures() {
    if (Cache().empty()) return;
    // Images are behaviours: their registry is far shorter than a walk over every component.
    std::set<std::string_view> named;
    for (const Behaviour* behaviour : World::Get().Behaviours()) {
        if (const auto* image = dynamic_cast<const Image*>(behaviour))
            named.insert(image->spriteName);
        else if (const auto* raw = dynamic_cast<const RawImage*>(behaviour))
            named.insert(raw->textureName);
    }
    std::erase_if(Cache(), [&](const auto& entry) { return !named.contains(entry.first); });
}

}  // namespace engine
