// The decal catalogue's page panel: one category's pictures in horizontal pages of 15 tiles with page
// dots. Pages are built as the pager reaches them; a tapped tile downloads its full picture and hands
// it to the decal editor around the panel.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "UIExtensions/ScrollPage.h"
#include "UIExtensions/ViewBehaviour.h"
#include "Web/Models/CarDecal.h"
#include "engine/UI/Image.h"
#include "engine/UI/RawImage.h"
#include "engine/UI/Text.h"

class DecalSubView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(DecalSubView)
    void SerializeFields(engine::FieldVisitor& v) override;

    static constexpr int pageSize = 15;

    // The picture width in millimetres written before the first "_" of a catalogue name; 500 otherwise.
    static float WidthOf(const std::string& name);

    // Shows the pictures from the first page on; the last page ends with the "More" slot.
    void Init(const std::vector<Models::CarDecal>& pictures, int kind);
    void LoadDecalsPage(int page);
    void OnSelectItem(engine::SceneObject* tile);

    engine::Ref<engine::SceneObject> pageTemplate;  // first 15 children: the tile slots
    engine::Ref<ScrollPage> decalsPage;
    engine::Ref<engine::SceneObject> dotTemplate;
    // Raised after a picked picture was handed over.
    std::function<void()> OnAddDecal;

    std::vector<Models::CarDecal> decals;
    int type = 1;
    int recordCount = 1, pageCount = 1, pageIndex = -1;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnEndSwitch(int page);
    bool Loading(const engine::RawImage* image) const;
    void StopLoading(const engine::RawImage* image);
    std::string ThumbGroup() const { return type == 3 ? "TireWordThumb" : "DecalThumb"; }

    std::vector<engine::Ref<engine::Image>> dots;
    std::vector<engine::Ref<engine::RawImage>> loadingImages;
    engine::Ref<engine::Text> progress;
};
