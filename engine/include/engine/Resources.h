// The build's named resources, read from the resources folder (Application::ResourcesPath()).
//   templates: NAME.json holding a template document ("UI/MessageBoxView" → UI/MessageBoxView.json)
//   texts:     NAME.json or NAME.txt, as text
//   sprites:   NAME.png or NAME.jpg, the images that Image::spriteName and RawImage::textureName name
//   videos:    NAME.mp4, which VideoPlayer::SetClip names
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Template.h"

namespace engine {

class Resources {
public:
    // The template of that name, parsed once and kept; null when missing or malformed (logged).
    static std::shared_ptr<const Template> LoadTemplate(std::string_view name);
    // The text resource of that name; empty when there is none.
    static std::optional<std::string> LoadText(std::string_view name);
    // The bytes of the first file NAME + extension found, folders in search order, extensions in the order given.
    static std::optional<std::vector<uint8_t>> LoadBytes(std::string_view name,
                                                         std::initializer_list<const char*> extensions);
    // The path of that first file, for readers that open files themselves.
    static std::optional<std::filesystem::path> FindFile(std::string_view name,
                                                         std::initializer_list<const char*> extensions);
    // The names of the sprites directly in a folder ("GIF/Spin" → "GIF/Spin/0", ...), sorted, each once.
    static std::vector<std::string> ListSprites(std::string_view folder);
    // Forgets the loaded sprites that no image or raw image in the scene names.
    static void UnloadUnused();

    // A further folder searched after the build's own (tests add their fixtures this way).
    static void AddFolder(std::filesystem::path folder);
    // The folders searched, in order: the build's, then the added ones.
    static std::vector<std::filesystem::path> Folders();
    // Forgets parsed templates and added folders.
    static void UnloadAll();
};

}  // namespace engine
