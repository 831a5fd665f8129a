// A text whose glyphs get letter spacing, a vertex colour gradient, a shadow and an outline whenever
// its mesh is built. The four effects are the components of those types on its object, applied in
// component order; when it wakes it adds the missing ones, in that order.
#pragma once

#include "engine/UI/LetterSpacing.h"
#include "engine/UI/Outline.h"
#include "engine/UI/Shadow.h"
#include "engine/UI/Text.h"
#include "engine/UI/VertexGradient.h"

class TextPlus : public engine::Text {
public:
    ENGINE_COMPONENT(TextPlus)

    engine::LetterSpacing* FontSpacingHandler() const { return m_FontSpacingHandler; }
    engine::VertexGradient* VertexColorHandler() const { return m_VertexColorHandler; }
    engine::Shadow* TextShadowHandler() const { return m_TextShadowHandler; }
    engine::Outline* TextOutlineHandler() const { return m_TextOutlineHandler; }

protected:
    void Awake() override;

private:
    engine::Ref<engine::LetterSpacing> m_FontSpacingHandler;  // spacing 1 when added
    engine::Ref<engine::VertexGradient> m_VertexColorHandler;
    engine::Ref<engine::Shadow> m_TextShadowHandler;
    engine::Ref<engine::Outline> m_TextOutlineHandler;
};
