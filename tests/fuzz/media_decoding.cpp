// PNG and JPEG decoding into a texture, and WAV and OGG Vorbis decoding into a sound clip.
#include <cstdint>
#include <span>

#include "FuzzInput.h"
#include "engine/Audio/AudioClip.h"
#include "engine/Render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    engine::Texture2D texture(2, 2);
    if (!texture.LoadImage(bytes) && (texture.Width() != 2 || texture.Height() != 2))
        __builtin_trap();  // a refused image changes nothing
    (void)engine::AudioClip::Decode(bytes, "fuzz");
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietEngine();
    return 0;
}
