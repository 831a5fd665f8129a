// bundler pack FOLDER OUT --key KEY   packs a folder (BundlePacker.h) and writes it XXTEA-enciphered
// bundler list BUNDLE --key KEY       deciphers and opens a bundle and prints its asset paths
#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "BundlePacker.h"
#include "engine/AssetBundle.h"
#include "engine/Xxtea.h"

namespace {

// Status 2 marks a wrong command line, apart from the 1 that Fail gives when the work itself goes
// wrong.
int Usage() {
    std::cerr << "usage: bundler pack FOLDER OUT --key KEY\n       bundler list BUNDLE --key KEY\n";
    return 2;
}

int Fail(const std::string& message) {
    std::cerr << "bundler: " << message << "\n";
    return 1;
}

// OUT is opened only after the whole folder has packed, so a folder that cannot be packed leaves
// an existing bundle as it was.
int Pack(const std::string& folder, const std::string& out, const std::string& key) {
    std::string error;
    auto container = PackFolder(folder, error);
    if (!container) return Fail(error);
    const std::vector<uint8_t> bundle = engine::Xxtea::Encrypt(*container, key);
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bundle.data()), static_cast<std::streamsize>(bundle.size()));
    // The stream remembers a failed open as well as a failed write, so one test covers both.
    return file ? 0 : Fail("cannot write " + out);
}

int List(const std::string& path, const std::string& key) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return Fail("cannot read " + path);
    const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(file), {});
    auto plain = engine::Xxtea::Decrypt(bytes, key);
    if (!plain) return Fail(path + ": does not decipher under this key");
    // The deciphered bytes are handed over here, so plain must not be used afterwards.
    engine::BundleResult opened = engine::AssetBundle::LoadFromMemory(std::move(*plain));
    if (!opened) return Fail(path + ": " + opened.Error().message);
    const std::vector<std::string> scenes = (*opened)->GetAllScenePaths();
    for (const std::string& name : (*opened)->GetAllAssetNames())
        std::cout << name << (std::find(scenes.begin(), scenes.end(), name) != scenes.end() ? "  (scene)" : "") << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The key is read only from the last two arguments. Asking for at least three comes first
    // because size() - 2 would wrap around on a shorter list, and it also leaves args[0] free for
    // the command.
    const bool keyed = args.size() >= 3 && args[args.size() - 2] == "--key";
    if (!keyed) return Usage();
    const std::string& key = args.back();
    // The count includes the command, --key and the key itself: pack with its two paths makes 5,
    // list with its one path makes 4.
    if (args[0] == "pack" && args.size() == 5) return Pack(args[1], args[2], key);
    if (args[0] == "list" && args.size() == 4) return List(args[1], key);
    return Usage();
}
