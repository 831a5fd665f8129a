// What the fuzz targets share: the input as text, a quiet engine with its own folders, and the choice
// of one type of a list by a selector byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include <unistd.h>

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Engine.h"

namespace fuzz {

inline std::string_view Text(std::span<const uint8_t> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// The engine reset, logging to the console off and its data and cache folders in a fresh temporary
// folder of this process, which is returned.
inline std::filesystem::path QuietEngine() {
    engine::Engine::Reset();
    engine::Debug::SetLogEnabled(false);
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("quillane-fuzz." + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "data");
    std::filesystem::create_directories(root / "cache");
    engine::Application::SetFolders(root / "data", root / "cache", QUILLANE_RESOURCES_DIR);
    return root;
}

template <class... T>
struct Types {
    static constexpr std::size_t size = sizeof...(T);
};

// Calls f.template operator()<T>() for the type of the list at selector modulo its length.
template <class... T, class F>
void WithType(Types<T...>, uint8_t selector, F&& f) {
    const std::size_t index = selector % sizeof...(T);
    [&]<std::size_t... I>(std::index_sequence<I...>) { ((I == index ? (f.template operator()<T>(), 0) : 0), ...); }
    (std::index_sequence_for<T...>{});
}

}  // namespace fuzz
