// The exhaust screen: the car's exhaust list (factory exhaust first), the chosen kit exhaust's card
// and section variants within the allowed combinations, the engine styles and the sound rows of the
// factory and the chosen exhaust. The rest of the car shows one neutral material meanwhile, its
// decals and lights off. Only the exhaust choice is an undo step.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Helper/ExhaustPipeHelper.h"
#include "Helper/KitBundleHelper.h"
#include "UIExtensions/ListItems.h"
#include "UIExtensions/ViewBehaviour.h"
#include "Web/Models/CarKit.h"
#include "engine/RectTransform.h"
#include "engine/Render/Renderer.h"
#include "engine/Tween.h"
#include "engine/UI/Image.h"

class ProductDetailView;

class ExhaustPipeView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(ExhaustPipeView)
    void SerializeFields(engine::FieldVisitor& v) override;

    void Show() override;
    void Hide() override;
    void Return() override;

    // Undo and redo action: chooses exhaust `position` (-1 the factory one) from the bundle cache.
    void SelectExhaustStep(int position);
    // Position in CarHelper::ExhaustPipes of the chosen exhaust; -1 for the factory exhaust.
    int CurrentIndex() const { return currentIndex; }
    const std::string& CurrentEngineStyle() const { return currentEngineStyle; }

    // --- view template
    engine::Ref<engine::Button> returnBtn;
    engine::Ref<engine::SceneObject> template_;  // the factory exhaust's cell, cloned for the kits
    engine::Ref<ListItems> exhaustPipeItems;
    engine::Ref<engine::RectTransform> selectRect;
    engine::Ref<engine::Image> warningImage;
    engine::Ref<engine::Text> warningText;
    engine::Ref<engine::RectTransform> engineStyle;       // the engine style options, "Content/Item" cloned
    engine::Color templateColor{0.55f, 0.56f, 0.58f, 1};  // the neutral material's colour
    float viewLightIntensity = 0.9f;                      // the light from the camera onto the car

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    enum Block { Factory, Current };

    void OnSelectItem(engine::SceneObject* cell);
    void SelectExhaust(int position, engine::SceneObject* cell);
    void PushStep(int from, int to);
    void Restore();
    void OnSelectExhaust(int position, const std::shared_ptr<KitBundleHelper>& bundle);
    void UpdateEngineStyle(const ExhaustPipeProfile* profile);
    void OnEngineStyle(int option, bool isOn);
    // The section toggles of the chosen exhaust's kit items.
    void UpdatePartToggleData();
    void SpawnToggleItem(int section, const std::vector<Models::Partial>& variants);
    void OnSectionToggle(int section, int k, bool isOn);
    void UpdatePartToggle(const std::vector<ExhaustPipeGroup>& groups);
    void UpdateHotkey(const std::optional<std::vector<ExhaustPipeAudio>>& sounds, Block block);
    void ResetHotkey(ExhaustPipeAudioHotkey& row);
    void SetHotkeySwitch(ExhaustPipeAudioHotkey& row, const ExhaustPipeAudio& sound, const std::string& address);
    void ShowWarning();
    // A block's title shows while one of its rows does.
    void ShowBlockTitle(Block block);
    // The play/pause switch: resumes or pauses the sound.
    void OnAudioSwitch(bool isOn);
    void MoveMarker(int position);
    // Slides the bottom bar and its sound blocks in above the safe area, or out below the screen.
    engine::Tween SlideBottom(bool in);
    float HiddenBottomY() const;
    void RemoveCard();
    void ReplaceOriginMat();
    void RestoreOriginMat();
    // The factory combination's variant of a section; "" without the factory profile.
    std::string FactoryVariant(int section) const;
    std::vector<std::string> Codes() const;

    std::vector<engine::Ref<engine::Renderer>> recordRenderers;
    std::vector<std::vector<std::shared_ptr<engine::Material>>> recordnMaterials;
    std::shared_ptr<engine::Material> templateMaterial;
    engine::Ref<engine::SceneObject> decalsObj;
    // A light that shines from the camera while the screen is open: the scene's lights come from the
    // car's front, and the screen shows its rear.
    engine::Ref<engine::SceneObject> viewLight;
    engine::Ref<engine::RectTransform> bottomRect;
    engine::Ref<ProductDetailView> detailView;
    const ExhaustPipeProfile* currentProfile = nullptr;
    const ExhaustPipeProfile* originProfile = nullptr;
    int currentIndex = -1;
    std::shared_ptr<KitBundleHelper> bundleHelper, originalBundleHelper;
    std::array<std::vector<Models::Detail>, 2> audiosDetail;  // sound pages by block
    // Rows by block and valve state (NoValve, ValveOn, ValveOff).
    std::array<std::array<ExhaustPipeAudioHotkey, 3>, 2> rows;
    std::vector<std::string> optionDatas;
    std::vector<engine::Ref<engine::Toggle>> engineOptions;
    std::string currentEngineStyle;
    engine::Ref<engine::RectTransform> togglesListRect;
    std::vector<Models::KitItem> sectionsDetail;
    // Head, front, middle and tail, with the chosen exhaust's variants of each.
    std::array<ExhaustPipePart, 4> sections;
    std::array<std::vector<Models::Partial>, 4> variants;
    bool choosing = false;  // toggles switched by the screen itself
};
