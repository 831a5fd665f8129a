#include "engine/Resources.h"

#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "engine/Application.h"
#include "engine/Debug.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<const Template>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Template>, std::less<>> cache;
    return cache;
}

std::vector<std::filesystem::path>& ExtraFolders() {
    static std::vector<std::filesystem::path> folders;
    return folders;
}

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Names never leave the resources folders.
bool IsSafeName(std::string_view name) {
    return !name.empty() && name.front() != '/' && name.find("..") == std::string_view::npos;
}

std::optional<std::string> ReadResource(std::string_view name, std::initializer_list<const char*> extensions) {
    if (!IsSafeName(name)) return std::nullopt;
    std::vector<std::filesystem::path> folders{Application::resourcesPath()};
    folders.insert(folders.end(), ExtraFolders().begin(), ExtraFolders().end());
    for (const auto& folder : folders)
        for (const char* extension : extensions)
            if (auto text = ReadFile(folder / (std::string(name) + extension))) return text;
    return std::nullopt;
}
}  // namespace

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view name) {
    if (auto it = Cache().find(name); it != Cache().end()) return it->second;
    auto text = ReadResource(name, {".json"});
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

std::optional<std::string> Resources::LoadText(std::string_view name) { return ReadResource(name, {".json", ".txt"}); }

void Resources::AddFolder(std::filesystem::path folder) { ExtraFolders().push_back(std::move(folder)); }

void Resources::UnloadAll() {
    Cache().clear();
    ExtraFolders().clear();
}

}  // namespace engine
