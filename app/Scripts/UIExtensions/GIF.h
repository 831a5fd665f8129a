// Plays the sprites "0", "1", … of the resource folder "GIF/" + folderName on the image of its
// object, one every playDelay seconds, from the start each time it is enabled.
#pragma once

#include <string>
#include <vector>

#include "engine/ComponentRegistry.h"
#include "engine/Routine.h"
#include "engine/UI/Image.h"

class GIF : public engine::Behaviour {
public:
    ENGINE_COMPONENT(GIF)
    void SerializeFields(engine::FieldVisitor& v) override;

    std::string folderName;
    // Both non-zero: the image's size; otherwise the first frame's own size.
    int spriteWidth = 0;
    int spriteHeight = 0;
    float playDelay = 0;
    // Off: stops on the last frame.
    bool loopPlay = true;
    std::vector<std::string> sprites;  // the frames' sprite names, in order
    int MaxIndex = 0;
    int SpriteIndex = 0;  // the next frame
    engine::WaitSeconds waitForSeconds;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Play();
    engine::Ref<engine::Image> image;
};
