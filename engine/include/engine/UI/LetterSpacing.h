// A mesh effect for text: moves the glyphs of each line apart by spacing (element units) between
// neighbours, keeping the line where the object's Text alignment puts it (left edge, centre or
// right edge). The mesh is taken as one quad per glyph in reading order; a glyph that starts no
// further right than the one before it begins a new line.
#pragma once

#include "engine/UI/UIMeshBuilder.h"

namespace engine {

class LetterSpacing : public UIMeshEffect {
public:
    ENGINE_COMPONENT(LetterSpacing)
    void SerializeFields(FieldVisitor& v) override;

    float spacing = 0;

    void ModifyMesh(UIMeshBuilder& vh) override;
};

}  // namespace engine
