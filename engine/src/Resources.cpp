/*
 * Finds resource files by name in the application's folder and then in the added folders, and
 * reads them as templates, text or bytes. The loaders share one path: the name is checked, the
 * first existing file is chosen, and its content is read whole. Parsed templates are cached by
 * name until UnloadAll; text and bytes are read afresh on each call.
 */
#include "engine/Resources.h"

#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <vector>

#include "Render/NamedTextures.h"
#include "engine/Application.h"
#include "engine/Debug.h"

namespace engine {

namespace {
// std::less<> allows lookups by string_view without building a string.
std::map<std::string, std::shared_ptr<const Template>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Template>, std::less<>> cache;
    return cache;
}

std::vector<std::filesystem::path>& ExtraFolders() {
    static std::vector<std::filesystem::path> folders;
    return folders;
}

template <class Bytes>
std::optional<Bytes> ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps line endings and byte counts as they are in the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Names never leave the resources folders.
bool IsSafeName(std::string_view name) {
    // The test looks at the text alone, so a name like "a..b" is refused as well.
    return !name.empty() && name.front() != '/' && name.find("..") == std::string_view::npos;
}

template <class Bytes>
std::optional<Bytes> ReadResource(std::string_view name, std::initializer_list<const char*> extensions) {
    const auto path = Resources::FindFile(name, extensions);
    return path ? ReadFile<Bytes>(*path) : std::nullopt;
}
}  // namespace

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view name) {
    if (auto it = Cache().find(name); it != Cache().end()) return it->second;
    auto text = ReadResource<std::string>(name, {".json"});
    // Failures are not cached, so a later call looks for the file again.
    if (!text) {
        Debug::LogError("Missing template resource " + std::string(name));
        return nullptr;
    }
    // The cache uses the full name while the template gets the last part: "UI/Common/Button" is
    // named "Button".
    auto slash = name.rfind('/');
    auto parsed = Template::Parse(*text, std::string(slash == std::string_view::npos ? name : name.substr(slash + 1)));
    if (!parsed) {
        Debug::LogError("Malformed template resource " + std::string(name) + ": " + parsed.Error().message);
        return nullptr;
    }
    Cache().emplace(std::string(name), *parsed);
    return *parsed;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    return ReadResource<std::string>(name, {".json", ".txt"});
}

std::optional<std::vector<uint8_t>> Resources::LoadBytes(std::string_view name,
                                                         std::initializer_list<const char*> extensions) {
    return ReadResource<std::vector<uint8_t>>(name, extensions);
}

std::optional<std::filesystem::path> Resources::FindFile(std::string_view name,
                                                         std::initializer_list<const char*> extensions) {
    if (!IsSafeName(name)) return std::nullopt;
    // Folders take precedence over extensions: "a.txt" in the first folder beats "a.json" in the
    // second, while within one folder the order of the extensions decides.
    for (const auto& folder : Folders())
        for (const char* extension : extensions) {
            std::filesystem::path path = folder / (std::string(name) + extension);
            // With an error code, a path that cannot be examined counts as not found instead of
            // throwing.
            std::error_code ec;
            if (std::filesystem::is_regular_file(path, ec)) return path;
        }
    return std::nullopt;
}

std::vector<std::string> Resources::ListSprites(std::string_view folder) {
    // The set sorts the names and merges duplicates, so a sprite present in two folders, or as
    // both .png and .jpg, is listed once.
    std::set<std::string> names;
    if (!IsSafeName(folder)) return {};
    for (const auto& root : Folders()) {
        std::error_code ec;
        // A missing folder sets ec and gives an empty range. Subfolders are not entered.
        for (const auto& entry : std::filesystem::directory_iterator(root / folder, ec)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file(ec) && (extension == ".png" || extension == ".jpg"))
                names.insert(std::string(folder) + "/" + entry.path().stem().string());
        }
    }
    return {names.begin(), names.end()};
}

// Cached templates stay.
void Resources::UnloadUnused() { ForgetUnusedNamedTextures(); }

void Resources::AddFolder(std::filesystem::path folder) { ExtraFolders().push_back(std::move(folder)); }

std::vector<std::filesystem::path> Resources::Folders() {
    // The application's folder comes first, so an added folder cannot replace a file it holds
    // under the same name and extension.
    std::vector<std::filesystem::path> folders{Application::ResourcesPath()};
    folders.insert(folders.end(), ExtraFolders().begin(), ExtraFolders().end());
    return folders;
}

void Resources::UnloadAll() {
    // Templates that callers still hold live on through their shared pointers.
    Cache().clear();
    ExtraFolders().clear();
}

}  // namespace engine
