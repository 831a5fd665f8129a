// A cell of the brand catalogue: a brand logo, or a car model's picture with its brand logo and
// details. Pictures are fitted inside their target keeping their proportion.
#pragma once

#include <string>

#include "engine/ComponentRegistry.h"
#include "engine/Math.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/Text.h"
#include "Web/Models/CarItem.h"

class VehicleBrandsView;

class VehicleBrandsViewCallBack : public engine::Behaviour {
public:
    ENGINE_COMPONENT(VehicleBrandsViewCallBack)
    void SerializeFields(engine::FieldVisitor& v) override;

    enum class ItemType { AllBrands = 0, PopularModels = 1, LatestOnline = 2 };

    engine::Ref<VehicleBrandsView> vehicleBrandsView;
    ItemType itemType = ItemType::AllBrands;
    int index = -1;
    engine::Vector2 mainPicTarget, brandLogoTarget;
    std::string cacheGroupName;

    // Shows list entry index.
    void ScrollCellIndex(int index);
    // A car model's cell text: series display name, model name and year.
    static std::string DetailsText(const Models::CarItem& item);
    // The size of a picture fitted inside the target keeping its proportion.
    static engine::Vector2 FitInside(engine::Vector2 picture, engine::Vector2 target);

protected:
    void Start() override;

private:
    void Select();
    // Loads the picture into image; a main picture then cross-fades with the placeholder.
    void LoadInto(const std::string& url, engine::RawImage* image, engine::Vector2 target, bool mainPicture);

    engine::Ref<engine::CanvasGroup> placeHolder, detailsGroup;
    engine::Ref<engine::RawImage> mainPic, brandLogo;
    engine::Ref<engine::Text> detailsText;
    bool started = false;
};
