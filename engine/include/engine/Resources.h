// The build's named resources, read from the resources folder (Application::resourcesPath()).
//   templates: NAME.json holding a template document ("UI/MessageBoxView" → UI/MessageBoxView.json)
//   texts:     NAME.json or NAME.txt, as text
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/Template.h"

namespace engine {

class Resources {
public:
    // The template of that name, parsed once and kept; null when missing or malformed (logged).
    static std::shared_ptr<const Template> LoadTemplate(std::string_view name);
    // The text resource of that name; empty when there is none.
    static std::optional<std::string> LoadText(std::string_view name);
    // A further folder searched after the build's own (tests add their fixtures this way).
    static void AddFolder(std::filesystem::path folder);
    // Forgets parsed templates and added folders.
    static void UnloadAll();
};

}  // namespace engine
