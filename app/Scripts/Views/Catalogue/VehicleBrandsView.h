// The car catalogue's entry: tabs of all brands, the popular and the latest car models, each a grid
// of cells. A brand opens the vehicles view on that brand, a car model on that model alone.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"
#include "UIExtensions/ViewBehaviour.h"
#include "Web/Models/CarBrand.h"
#include "Web/Models/CarItem.h"

class VehicleBrandsViewCallBack;

class VehicleBrandsView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(VehicleBrandsView)

    engine::LocalizedString allBrandsLocalized{"CS/VehicleBrandsView/全部"};
    engine::LocalizedString popularModelsLocalized{"CS/VehicleBrandsView/热门车型"};
    engine::LocalizedString latestOnlineLocalized{"CS/VehicleBrandsView/最新上线"};
    engine::LocalizedString getDataFailedLocalized{"CS/VehicleBrandsView/数据获取失败请重试"};

    static constexpr engine::Color m_FFFFFF{1, 1, 1, 1};
    static constexpr engine::Color m_CECECE{206.0f / 255, 206.0f / 255, 206.0f / 255, 1};

    std::vector<Models::CarBrand> allBrandsData;
    std::optional<std::vector<Models::CarItem>> popularModelsData, latestOnlineData;
    // Every live cell's refill, run when the screen becomes active again.
    std::vector<std::function<void()>> RestoreLoopVerticalScrollItemCache;

    // The cell size of a grid of that many columns across the root canvas.
    static engine::Vector2 CellSize(float canvasWidth, float offsetX, float spacing, int columns, float paddingLeft,
                                    float paddingRight, engine::Vector2 templateCell);
    engine::Vector2 CellSizeOf(int itemType) const;
    // The tab switch of the tabbed list screens: the old label shrinks and turns #CECECE (then
    // done runs), the new one turns white and grows, the old page fades out and goes inert when
    // hidden, the new one fades in and takes input when shown.
    static void SwitchTabs(engine::Text* fromLabel, engine::CanvasGroup* fromPage, engine::Text* toLabel,
                           engine::CanvasGroup* toPage, std::function<void()> done);
    const Models::CarBrand* Brand(int index) const;
    const Models::CarItem* Model(int itemType, int index) const;

    void Layout(bool init) override;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Tab {
        engine::Ref<engine::CanvasGroup> page;
        engine::Ref<engine::Text> label;
        engine::Ref<engine::RectTransform> grid;
    };
    // One cell per entry under the page's grid.
    void Fill(Tab& tab, int count);
    void SwitchTo(int tabIndex);

    Tab tabs[3];
    int current = 0;
    bool switching = false;
    float topMenuHeight = 0;
    bool started = false;
};
