#include "NamedTextures.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "World.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/UI/Image.h"
#include "engine/UI/RawImage.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<Texture2D>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> cache;
    return cache;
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
}  // namespace

std::shared_ptr<Texture2D> FindNamedTexture(std::string_view name) {
    if (name.empty()) return nullptr;
    if (auto it = Cache().find(name); it != Cache().end()) return it->second;
    return Cache().emplace(std::string(name), Read(name)).first->second;
}

void ForgetUnusedNamedTextures() {
    std::set<std::string, std::less<>> named;
    for (const auto& root : World::Get().Roots()) {
        for (const Image* image : root->GetAllInChildren<Image>(true)) named.insert(image->spriteName);
        for (const RawImage* image : root->GetAllInChildren<RawImage>(true)) named.insert(image->textureName);
    }
    std::erase_if(Cache(), [&](const auto& entry) { return !named.contains(entry.first); });
}

}  // namespace engine
