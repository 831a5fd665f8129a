// Sprites of the resources folders: listing a folder, native sizes and unloading unused ones.
#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "engine/RectTransform.h"
#include "engine/Render/Texture.h"
#include "engine/Resources.h"
#include "engine/UI/Image.h"
#include "support/EngineFixture.h"

namespace {

using namespace engine;

class ResourceSpritesTest : public testing_support::EngineFixture {
protected:
    // The third argument of Create gives the object a RectTransform, which the size checks below
    // read.
    static Image* MakeImage(std::string sprite) {
        auto* image = SceneObject::Create("Image", nullptr, true)->Add<Image>();
        image->spriteName = std::move(sprite);
        return image;
    }
};

// Names come back without their extension, and .png and .jpg both count. Inner/2 is left out
// because it lies a folder deeper, and notes because it is no image. The order 0, 1, 10 is the
// same by text and by number, so the test does not settle which one applies.
TEST_F(ResourceSpritesTest, ListsTheImagesDirectlyInAFolder) {
    WritePng("GIF/Spin/1.png", 1, 1);
    WritePng("GIF/Spin/0.jpg", 1, 1);
    WritePng("GIF/Spin/10.png", 1, 1);
    WritePng("GIF/Spin/Inner/2.png", 1, 1);
    WriteResource("GIF/Spin/notes", "{}");
    EXPECT_EQ(Resources::ListSprites("GIF/Spin"),
              (std::vector<std::string>{"GIF/Spin/0", "GIF/Spin/1", "GIF/Spin/10"}));
    EXPECT_TRUE(Resources::ListSprites("GIF/None").empty());
    EXPECT_TRUE(Resources::ListSprites("../resources").empty()) << "names never leave the resources folders";
}

TEST_F(ResourceSpritesTest, NativeSizeIsTheSpritesPixelSizeWithAnchorsClosed) {
    WritePng("UI/Tile.png", 6, 4);
    Image* image = MakeImage("UI/Tile");
    RectTransform* rect = image->GetRectTransform();
    rect->SetAnchorMin({0, 0.5f});
    // The anchors start apart. SetNativeSize has to bring the maximum down to the minimum, because
    // sizeDelta is added to the span between them and equals the size only when that span is zero.
    rect->SetAnchorMax({1, 1});
    image->SetNativeSize();
    EXPECT_EQ(rect->AnchorMax(), (Vector2{0, 0.5f}));
    EXPECT_EQ(rect->SizeDelta(), (Vector2{6, 4}));

    image->spriteName = "UI/Missing";
    image->SetNativeSize();
    EXPECT_EQ(rect->SizeDelta(), (Vector2{6, 4})) << "no sprite, no change";
}

TEST_F(ResourceSpritesTest, UnloadingForgetsOnlySpritesThatNoImageNames) {
    WritePng("UI/Shown.png", 2, 2);
    WritePng("UI/Dropped.png", 2, 2);
    Image* shown = MakeImage("UI/Shown");
    Image* dropped = MakeImage("UI/Dropped");
    // Asking for the native size reads both sprites at 2×2, so there is something loaded for
    // UnloadUnused to keep or forget.
    shown->SetNativeSize();
    dropped->SetNativeSize();
    // The object itself lives on. Only the name it gives up makes its sprite unused.
    dropped->spriteName.clear();

    // New pictures on disk show only where the sprite is read again.
    WritePng("UI/Shown.png", 8, 8);
    WritePng("UI/Dropped.png", 8, 8);
    Resources::UnloadUnused();
    shown->SetNativeSize();
    dropped->spriteName = "UI/Dropped";
    dropped->SetNativeSize();
    EXPECT_EQ(shown->GetRectTransform()->SizeDelta(), (Vector2{2, 2})) << "still named: kept";
    EXPECT_EQ(dropped->GetRectTransform()->SizeDelta(), (Vector2{8, 8})) << "unnamed: read again";
}

}  // namespace
