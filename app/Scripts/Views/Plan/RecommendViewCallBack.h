// A cell of the recommended plans' grid: a public plan's cover fitted inside the cell over its
// placeholder; a tap applies the plan.
#pragma once

#include <memory>

#include "engine/ComponentRegistry.h"
#include "engine/Math.h"
#include "engine/Render/Texture.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RawImage.h"

class RecommendView;

class RecommendViewCallBack : public engine::Behaviour {
public:
    ENGINE_COMPONENT(RecommendViewCallBack)

    engine::Ref<RecommendView> recommendView;
    int index = -1;
    engine::Ref<engine::CanvasGroup> placeHolderCanvasGroup, mainPicGroup;
    engine::Ref<engine::RawImage> mainPic;
    float mainPicTargetWidth = 0, mainPicTargetHeight = 0;

    // Shows entry index of the screen's list.
    void ScrollCellIndex(int index);
    // The size of a picture fitted inside the target: the target's height where the picture is
    // narrower than the target's proportion, else its width.
    static engine::Vector2 FitSize(engine::Vector2 picture, engine::Vector2 target);

protected:
    void Awake() override;

private:
    void ShowPicture(std::shared_ptr<engine::Texture2D> texture);

    int filled = 0;  // counts fills, so that a picture of an earlier fill is not shown
};
