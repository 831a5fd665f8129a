// The user's garage: a tab of the user's own cars (in the user's order, then an add tile) and a tab
// of the followed car models (then an add tile), with an edit mode in which a followed model is
// unfollowed after a confirmation. It needs a signed-in user and the user's plan list.
#pragma once

#include <functional>
#include <vector>

#include "engine/Event.h"
#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/UI/CanvasGroup.h"
#include "engine/UI/Text.h"
#include "UIExtensions/ViewBehaviour.h"
#include "Web/Models/CarItem.h"

class GarageView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(GarageView)

    engine::LocalizedString garageLocalized{"CS/GarageView/我的车库"};
    engine::LocalizedString subscriptionLocalized{"CS/GarageView/我的关注"};
    engine::LocalizedString editorLocalized{"CS/GarageView/编辑"};
    engine::LocalizedString completeLocalized{"CS/GarageView/完成"};
    engine::LocalizedString unsubscribePromptBoxTitleContent{"CS/GarageView/取消关注框_提示内容"};
    engine::LocalizedString unsubscribePromptBoxCancel{"CS/GarageView/取消关注框_我再想想"};
    engine::LocalizedString unsubscribePromptBoxConfirm{"CS/GarageView/取消关注框_确认"};

    enum class ItemType { Garage = 0, Subscription = 1 };

    std::vector<Models::CarItem> garageData, subscriptionData;
    // Every live cell's refill, run when the screen becomes active again.
    std::vector<std::function<void()>> RestoreLoopVerticalScrollItemCache;
    bool isSubscriptionEditor = true;
    // Raised by the edit button: whether the followed cells show their delete buttons.
    engine::Event<bool> OnSwitchSubscriptionItemDelBtn;
    engine::Ref<engine::SceneObject> currentSelectSubscriptionItem;

    // Asks whether to unfollow the model of that followed cell, and unfollows it.
    void SwitchSubscriptionSecondaryVerification(engine::SceneObject* cell);
    const Models::CarItem* Item(ItemType type, int index) const;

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
    engine::Routine StartUp();
    void LoginCheck();
    void Fill(ItemType type);
    void SwitchTo(ItemType type);
    void SwitchEditor();

    Tab tabs[2];
    ItemType current = ItemType::Garage;
    bool switching = false, subscriptionFilled = false, started = false;
    engine::Ref<engine::Text> subscriptionEditorText;
    float topMenuHeight = 0;
};
