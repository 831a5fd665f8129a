#include "engine/Resources.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/Application.h"
#include "engine/Debug.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<const Template>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Template>, std::less<>> cache;
    return cache;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Names never leave the resources folder.
bool IsSafeName(std::string_view name) {
    return !name.empty() && name.front() != '/' && name.find("..") == std::string_view::npos;
}
}  // namespace

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view name) {
    if (auto it = Cache().find(name); it != Cache().end()) return it->second;
    if (!IsSafeName(name)) return nullptr;
    auto text = ReadFile(Application::resourcesPath() / (std::string(name) + ".json"));
    if (!text) {
        Debug::LogError("Missing template resource " + std::string(name));
        return nullptr;
    }
    std::string error;
    auto slash = name.rfind('/');
    auto parsed = Template::Parse(*text, std::string(slash == std::string_view::npos ? name : name.substr(slash + 1)), &error);
    if (!parsed) {
        Debug::LogError("Malformed template resource " + std::string(name) + ": " + error);
        return nullptr;
    }
    Cache().emplace(std::string(name), parsed);
    return parsed;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    if (!IsSafeName(name)) return std::nullopt;
    for (const char* extension : {".json", ".txt"})
        if (auto text = ReadFile(Application::resourcesPath() / (std::string(name) + extension))) return text;
    return std::nullopt;
}

void Resources::UnloadAll() { Cache().clear(); }

}  // namespace engine
