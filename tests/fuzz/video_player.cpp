// A video player on a file of the input's bytes: any container and stream FFmpeg recognises, played
// through to its end or its error.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "FuzzInput.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Video/VideoPlayer.h"

namespace {
std::filesystem::path videoFile;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ofstream(videoFile, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::SceneObject* object = engine::SceneObject::Create("Video");
    auto* player = object->Add<engine::VideoPlayer>();
    bool ended = false;
    player->finished.Subscribe([&] { ended = true; });
    player->errorReceived.Subscribe([&](const std::string&) { ended = true; });
    // Every frame's clock step passes every decoded picture.
    player->playbackSpeed = 1e6f;
    player->SetUrl(videoFile.string());
    player->Play();
    while (!ended) {
        engine::Engine::Tick();
        std::this_thread::yield();
    }
    engine::Object::DestroyNow(object);
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    videoFile = fuzz::QuietEngine() / "video";
    engine::Time::SetClock(std::make_unique<engine::SteppedClock>(1.0 / 30.0));
    return 0;
}
