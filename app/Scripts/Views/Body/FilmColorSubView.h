// The colour page of one film brand, shared by the body-wrap and the window films: a wheel of the
// brand's film kinds, a row of colour cells per kind (built when the kind is first shown) and the
// product card of the chosen colour. It never touches the car: a colour of a new kind first raises
// ColorHelper::OnMaterialChanged with the kind, then every colour raises ColorHelper::OnFilmChanged.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "UIExtensions/ListItems.h"
#include "UIExtensions/ScrollRadio.h"
#include "Web/Models/Detail.h"
#include "Web/Models/MaterialSetting.h"
#include "engine/ComponentRegistry.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/SceneObject.h"

class ProductDetailView;

class FilmColorSubView : public engine::Behaviour {
public:
    // One colour of a kind, as both catalogues give it.
    struct Film {
        int Id = 0;
        std::string Name;
        std::string Color;
        float Price = 0;
        std::vector<Models::Detail> Details;
    };
    struct Kind {
        std::string Code;
        std::vector<Film> Films;
    };

    void SerializeFields(engine::FieldVisitor& v) override;

    // Fills the page with the brand's kinds; a brand the catalogue lacks leaves the page empty.
    void Init(int brandId);
    // Removes the product card when there is one.
    void CloseDetailView();

    // --- set in the view template
    engine::Ref<ScrollRadio> paints;  // the kind wheel
    engine::Ref<engine::SceneObject> colorTemplate;
    engine::Ref<ListItems> colorItems;
    std::string selectedTex, unSelectedTex;  // the pictures of a cell's "Stroke"

    // --- run-time state
    std::vector<Kind> materials;
    int brandId = -1;
    std::string brandThumb;
    std::vector<Film> colors;                                              // of the kind shown
    std::vector<std::vector<engine::Ref<engine::SceneObject>>> colorObjs;  // per kind, once built
    int categoryIndex = -1;
    int usingCategoryIndex = -1;
    engine::Ref<engine::SceneObject> colorSelected;
    engine::Ref<ProductDetailView> detailView;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    // The brand's logo and kinds from the catalogue; false when it has no such brand.
    virtual bool LoadBrand(int id) = 0;
    // The display name of a kind code.
    virtual std::string KindName(const std::string& code) const = 0;
    // The main and sub colour a colour text gives.
    virtual std::pair<engine::Color, engine::Color> Colours(const std::string& text) const = 0;
    // Fades cell i of the kind in, on first build and when the kind is shown again.
    virtual void FadeIn(engine::SceneObject* cell, int i) const = 0;
    // After the cells of a kind were built for the first time.
    virtual void KindBuilt(const std::string&) {}
    // ColorHelper::CurrentMaterial as the page becomes active.
    virtual void ActiveMaterial();

    // Takes the brand of that id from a catalogue list: its logo and, per kind, the films that
    // filmsOf gives; false when the list has no such brand.
    template <class Brand, class FilmsOf>
    bool TakeBrand(const std::vector<Brand>& brands, int id, FilmsOf filmsOf) {
        for (const Brand& brand : brands) {
            if (brand.Id != id) continue;
            brandThumb = brand.Thumb;
            for (const auto& kind : brand.Materials) {
                Kind& added = materials.emplace_back(Kind{kind.Code, {}});
                for (const auto& film : filmsOf(kind))
                    added.Films.push_back({film.Id, film.Name, film.Color, film.Price, film.Details});
            }
            return true;
        }
        return false;
    }
    // The name the kind settings give a code; the code itself when they have none.
    static std::string NameOf(const std::vector<Models::MaterialSetting>& settings, const std::string& code);

    // The delay of cell i's fade.
    static float FadeDelay(int i) { return 0.05f * static_cast<float>(i); }
    static constexpr float kFadeSeconds = 0.25f;

private:
    void KindStep(int index);
    void ColourStep(engine::SceneObject* cell);
    void Mark(engine::SceneObject* cell, engine::Vector2 size, const std::string& sprite);

    engine::Subscription tabSubscription;
};
