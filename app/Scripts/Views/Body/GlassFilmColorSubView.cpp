/*
 * Supplies the glass film catalogue, colour parsing and fade that the base page calls through its
 * virtual methods: Init reaches LoadBrand and KindName, and KindStep reaches Colours, FadeIn and
 * KindBuilt.
 */
#include "Views/Body/GlassFilmColorSubView.h"

#include "Helper/ColorHelper.h"
#include "Helper/ConfigHelper.h"
#include "Models/HSBColor.h"
#include "engine/Tween.h"
#include "engine/UI/CanvasGroup.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(GlassFilmColorSubView)

void GlassFilmColorSubView::SerializeFields(FieldVisitor& v) {
    FilmColorSubView::SerializeFields(v);
    v("liangguangTex", liangguangTex);
    v("moshaTex", moshaTex);
    v("typeImage", typeImage);
}

Color GlassFilmColorSubView::ParseColour(const std::string& text) {
    std::string_view rest = text;
    while (rest.starts_with('#')) rest.remove_prefix(1);
    return static_cast<Rgba8>(HSBColor(std::string(rest))).ToColor();
}

bool GlassFilmColorSubView::LoadBrand(int id) {
    const auto& content = ConfigHelper::GenericContent();
    // Without loaded content this is false, and Init leaves the wheel unfilled.
    return content && TakeBrand(
                          content->GlassFilms, id, [](const auto& kind) -> const auto& { return kind.Films; });
}

std::string GlassFilmColorSubView::KindName(const std::string& code) const {
    return NameOf(ConfigHelper::GlassFilmMaterials(), code);
}

void GlassFilmColorSubView::FadeIn(SceneObject* cell, int i) const {
    auto* group = cell->Get<CanvasGroup>();
    if (!group) group = cell->Add<CanvasGroup>();
    // Hidden first, so the cell stays invisible through its delay: cell 4 waits 0.2 s, then fades
    // in over 0.25 s.
    group->alpha = 0;
    Tweens::Fade(group, 1, kFadeSeconds).SetDelay(FadeDelay(i));
}

void GlassFilmColorSubView::KindBuilt(const std::string& code) {
    if (typeImage) typeImage->spriteName = code == "mosha" ? liangguangTex : moshaTex;
}

void GlassFilmColorSubView::ActiveMaterial() {
    // Takes the kind centred on the wheel, where the base takes the kind of the last tapped
    // colour.
    const int index = paints ? paints->Index() : -1;
    if (index >= 0 && index < static_cast<int>(materials.size()))
        ColorHelper::CurrentMaterial = materials[static_cast<size_t>(index)].Code;
}
