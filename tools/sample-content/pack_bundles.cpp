// sample-bundles SOURCES OUT --build-settings FILE
// Packs every folder under SOURCES into OUT/<folder>.bundle, enciphered with the bundle key of the
// app's build settings, which is deciphered here and never written anywhere.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "BundlePacker.h"
#include "Configs/AppSetting.h"
#include "engine/Json.h"
#include "engine/Xxtea.h"

// Settings and key are resolved before OUT is touched, so a bad settings file or key leaves no
// output behind. Folders are then packed, enciphered and written one at a time, and the first
// failure ends the run with 1, keeping the bundles already written.
int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() != 4 || args[2] != "--build-settings") {
        std::cerr << "usage: sample-bundles SOURCES OUT --build-settings FILE\n";
        return 2;
    }
    std::ifstream settingsFile(args[3]);
    // An unopened file becomes an Error here, so it shares the message below with a file that
    // fails to parse.
    const auto setting =
        settingsFile ? engine::json::FromJson<AppSetting>(std::string(std::istreambuf_iterator<char>(settingsFile), {}))
                     : engine::Error{};
    if (!setting) {
        std::cerr << "sample-bundles: cannot read " << args[3] << "\n";
        return 1;
    }
    // The settings' own Identifier is the key that deciphers BundleKey, so the two values must
    // match.
    const std::optional<std::string> key = engine::Xxtea::DecryptFromBase64(setting->BundleKey, setting->Identifier);
    if (!key) {
        std::cerr << "sample-bundles: the bundle key of " << args[3] << " does not decipher\n";
        return 1;
    }
    std::filesystem::create_directories(args[1]);
    // Only direct subfolders are taken; loose files in SOURCES are skipped.
    std::vector<std::filesystem::path> folders;
    for (const auto& entry : std::filesystem::directory_iterator(args[0]))
        if (entry.is_directory()) folders.push_back(entry.path());
    for (const auto& folder : folders) {
        std::string error;
        const auto container = PackFolder(folder, error);
        if (!container) {
            std::cerr << "sample-bundles: " << error << "\n";
            return 1;
        }
        const std::vector<uint8_t> bundle = engine::Xxtea::Encrypt(*container, *key);
        // The suffix is appended, not substituted: folder "a.b" gives "a.b.bundle".
        const auto out = std::filesystem::path(args[1]) / (folder.filename().string() + ".bundle");
        std::ofstream file(out, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bundle.data()), static_cast<std::streamsize>(bundle.size()));
        // Also catches a failed open, since writing to an unopened stream sets its error state.
        if (!file) {
            std::cerr << "sample-bundles: cannot write " << out << "\n";
            return 1;
        }
    }
    return 0;
}
