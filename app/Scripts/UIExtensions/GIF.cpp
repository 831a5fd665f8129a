/*
 * Builds the list of frame names once in Awake, then lets a coroutine started on each enable step
 * through it. MaxIndex and SpriteIndex carry the playing position between Play and OnDisable. When
 * Awake finds no usable frame, sprites stays empty and OnEnable starts nothing.
 */
#include "UIExtensions/GIF.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/SceneObject.h"
#include "engine/Resources.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(GIF)

void GIF::SerializeFields(FieldVisitor& v) {
    v("folderName", folderName);
    v("spriteWidth", spriteWidth);
    v("spriteHeight", spriteHeight);
    v("playDelay", playDelay);
    v("loopPlay", loopPlay);
}

void GIF::Awake() {
    image = Get<Image>();
    if (!image) image = GetSceneObject()->Add<Image>();
    const std::string folder = "GIF/" + folderName;
    const std::vector<std::string> loaded = Resources::ListSprites(folder);
    if (loaded.empty()) {
        Debug::LogError("没有获取到图片文件，检查以下： 1,文件夹路径名设置错误     2,该路径下没有图片 ");
        return;
    }
    // Frames are looked up by number, so 10 follows 9 rather than 1. The binary search needs the
    // loaded names in sorted order. With files 0, 1 and 3 the loop tries 0 to 2 and keeps two
    // frames.
    for (size_t i = 0; i < loaded.size(); ++i) {
        std::string name = folder + "/" + std::to_string(i);
        if (std::binary_search(loaded.begin(), loaded.end(), name)) sprites.push_back(std::move(name));
    }
    if (sprites.empty()) {
        Debug::Log("图片文件名没有按照数字顺序从0开始命名 ");
        return;
    }
    if (sprites.size() < loaded.size()) Debug::Log("部分图片命名错误");

    MaxIndex = static_cast<int>(sprites.size()) - 1;
    if (spriteWidth != 0 && spriteHeight != 0) {
        if (RectTransform* rect = image->GetRectTransform()) {
            // With both anchors at one point the size delta is the size itself, not an addition to
            // the parent's stretch.
            rect->SetAnchorMax(rect->AnchorMin());
            rect->SetSizeDelta({static_cast<float>(spriteWidth), static_cast<float>(spriteHeight)});
        }
    } else {
        image->spriteName = sprites.front();
        image->SetNativeSize();
    }
    waitForSeconds = WaitSeconds{playDelay};
}

void GIF::OnEnable() {
    if (!sprites.empty()) StartCoroutine(Play());
}

void GIF::OnDisable() {
    // The next enable then starts again from the first frame.
    SpriteIndex = 0;
    StopAllCoroutines();
}

void GIF::OnDestroy() {
    sprites.clear();
    if (image) image->spriteName.clear();
    Resources::UnloadUnused();
}

Routine GIF::Play() {
    while (true) {
        if (image) image->spriteName = sprites[static_cast<size_t>(SpriteIndex)];
        // Tested after the frame is shown, so the last frame stays on the image.
        if (!loopPlay && SpriteIndex == MaxIndex) co_return;
        SpriteIndex = SpriteIndex == MaxIndex ? 0 : SpriteIndex + 1;
        co_await waitForSeconds;
    }
}
