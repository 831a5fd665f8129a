// A cell of the personal plans grid: a plan's cover (or the model's picture) with its mode icon,
// and the selection box with the open button; a placeholder cell shows nothing.
#pragma once

#include <memory>
#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Math.h"
#include "engine/Render/Texture.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/RawImage.h"

class PersonalPlansView;

class PersonalPlansViewCallBack : public engine::Behaviour {
public:
    ENGINE_COMPONENT(PersonalPlansViewCallBack)

    engine::Ref<PersonalPlansView> personalPlansView;
    std::string cacheGroupName;
    engine::Ref<engine::CanvasGroup> mainPicGroup, selectGroup;
    engine::Ref<engine::RawImage> maintPic;
    engine::Ref<engine::Image> modeIcon;
    engine::Vector2 cellSize;
    float sizeRatio = 1;
    int index = -1;

    // Shows grid entry index.
    void ScrollCellIndex(int index);
    // Shows the picture covering the whole cell; nothing for none.
    void ResizeMainPicThumb(std::shared_ptr<engine::Texture2D> texture);
    // The size of a picture that covers a cell of that size.
    static engine::Vector2 CoverSize(engine::Vector2 picture, engine::Vector2 cell);

protected:
    void Start() override;

private:
    void Click();

    int filled = 0;  // counts fills, so that a picture of an earlier fill is not shown
    bool started = false;
};
