#include "NamedTextures.h"

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<Texture2D>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<Texture2D>, std::less<>> cache;
    return cache;
}
[[maybe_unused]] const bool resetHook = (Engine::AddResetHook([] { Cache().clear(); }), true);

std::shared_ptr<Texture2D> Read(std::string_view name) {
    if (name.front() == '/' || name.find("..") != std::string_view::npos) return nullptr;
    for (const char* extension : {".png", ".jpg"}) {
        std::ifstream in(Application::resourcesPath() / (std::string(name) + extension), std::ios::binary);
        if (!in) continue;
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto texture = std::make_shared<Texture2D>(0, 0);
        if (texture->LoadImage(bytes)) {
            texture->name = std::string(name);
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

}  // namespace engine
