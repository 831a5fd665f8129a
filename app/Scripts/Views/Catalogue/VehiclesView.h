// The car models of one brand, grouped into series menu entries, as full-screen picture pages; or a
// single car model. A model's page tells its series, name and year, lets the user follow it, shows
// the ranking place of an unpublished model and leads a published one into customisation through
// the car-loading screen.
#pragma once

#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"
#include "UIExtensions/ListItems.h"
#include "UIExtensions/ScrollPage.h"
#include "UIExtensions/ViewBehaviour.h"
#include "Web/Models/CarBrand.h"
#include "Web/Models/CarItem.h"
#include "Web/Models/CarProfile.h"

class VehiclesView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(VehiclesView)

    enum class ViewMode { None = 0, CarBrand = 1, CarStyle = 2 };

    engine::LocalizedString voteLocalized{"CS/VehiclesView/投票"};
    engine::LocalizedString retrofitModeLocalized{"CS/VehiclesView/改装模式"};
    engine::LocalizedString votingRankingLocalized{"CS/VehiclesView/投票排名"};

    ViewMode viewMode = ViewMode::None;
    Models::CarBrand brand;
    std::vector<Models::CarType> types;    // the series menu entries
    std::vector<Models::CarStyle> styles;  // the models of the selected entry, one page each
    int typeIndex = -1;
    int styleIndex = -1;
    Models::CarStyle carStyle;
    Models::CarItem carItem;
    Models::CarProfile carProfile;

    // A Models::CarBrand: brand mode; a Models::CarStyle: that model alone.
    void PassValue(const ViewModel& model) override;
    void Close() override;
    void Layout(bool init) override;

    // The menu entries of a brand's series: a series joins the first listed entry whose code
    // starts with its own code up to the first "_" as a whole code ("A4" joins "A4" and "A4_2018",
    // never "A45_2020"); both then carry that code as their MergeCode.
    static std::vector<Models::CarType> GetAllTypes(std::vector<Models::CarType>& brandTypes);
    // The models of an entry: its own, or those of every series sharing its MergeCode.
    std::vector<Models::CarStyle> EntryStyles(const Models::CarType& entry) const;
    void SelectCarSeries(int entry, int page);
    void UpdateViewDetails();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void FindChildren();
    void BuildSeriesMenu();
    void UpdateDots(int count);
    void LoadPage(int index);
    void OnPageSettled(int index);
    void ToggleFollow();
    void Retrofit();
    std::string PageGroup() const;

    engine::Ref<ScrollPage> vehiclesPage;
    engine::Ref<ListItems> seriesItems;
    engine::Ref<engine::Text> details;
    engine::Ref<engine::SceneObject> caring, uncaring, retrofitMode, bottomBG;
    engine::Ref<engine::CanvasGroup> rankAndVote, seriesMenu;
    engine::Ref<engine::Text> rankingText;
    engine::Ref<engine::RectTransform> leftJustify, carDetails, bottom, select;
    std::vector<engine::Ref<engine::Image>> dots;
    float canvasWidth = 0, canvasHeight = 0, canvasRatio = 1;
    bool handedOver = false;
    std::vector<engine::Subscription> pageSubscriptions_;
};
