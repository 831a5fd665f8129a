// A cell of the garage: a car model's picture with its brand logo and details, or the add tile
// ("More") that opens the brand catalogue. A followed model's cell has a delete button that the
// garage's edit mode shows.
#pragma once

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/Text.h"
#include "Views/Garage/GarageView.h"

class GarageViewCallBack : public engine::Behaviour {
public:
    ENGINE_COMPONENT(GarageViewCallBack)
    void SerializeFields(engine::FieldVisitor& v) override;

    engine::Ref<GarageView> garageView;
    GarageView::ItemType itemType = GarageView::ItemType::Garage;
    int index = -1;
    engine::Vector2 mainPicTarget, brandLogoTarget;
    std::string cacheGroupName;

    // Shows list entry index.
    void ScrollCellIndex(int index);

protected:
    void Start() override;

private:
    void Select();
    void SwitchDelBtn(bool shown);
    // Loads the picture into image; a main picture then cross-fades with the placeholder.
    void LoadInto(const std::string& url, engine::RawImage* image, engine::Vector2 target, bool mainPicture);

    engine::Ref<engine::CanvasGroup> placeHolder, mainPicGroup, detailsGroup, moreGroup, delGroup;
    engine::Ref<engine::RawImage> mainPic, brandLogo;
    engine::Ref<engine::Text> detailsText;
    engine::Subscription delBtnSwitch;
    int filled = 0;  // counts fills, so that a picture of an earlier fill is not shown
    bool started = false;
};
