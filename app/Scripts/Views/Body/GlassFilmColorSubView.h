// The colour page of one window or lamp-shell film brand: its film kinds on the wheel, named by the
// web configuration's glass film materials; a film's colour carries its own alpha, the transparency.
// The page's picture shows the kind whose cells were built last.
#pragma once

#include "Views/Body/FilmColorSubView.h"
#include "engine/UI/Image.h"

class GlassFilmColorSubView : public FilmColorSubView {
public:
    ENGINE_COMPONENT(GlassFilmColorSubView)

    void SerializeFields(engine::FieldVisitor& v) override;

    std::string liangguangTex, moshaTex;
    engine::Ref<engine::Image> typeImage;

    // The text without its leading "#", with its alpha; used as both the colour and the sub colour.
    static engine::Color ParseColour(const std::string& text);

protected:
    bool LoadBrand(int id) override;
    std::string KindName(const std::string& code) const override;
    std::pair<engine::Color, engine::Color> Colours(const std::string& text) const override {
        const engine::Color colour = ParseColour(text);
        return {colour, colour};
    }
    void FadeIn(engine::SceneObject* cell, int i) const override;
    void KindBuilt(const std::string& code) override;
    void ActiveMaterial() override;
};
