// Template and scene documents: parsed, built into the scene and destroyed again (the first byte
// chooses which). A parsed template writes back to a document that parses.
#include <cstdint>
#include <span>
#include <string>

#include "FuzzInput.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view json = fuzz::Text(std::span(data + 1, size - 1));
    if (data[0] & 1) {
        if (const auto roots = engine::InstantiateScene(json))
            for (engine::SceneObject* root : *roots) engine::Object::DestroyNow(root);
        return 0;
    }
    const auto parsed = engine::Template::Parse(json, "Fuzz");
    if (!parsed) {
        if (parsed.Error().message.empty()) __builtin_trap();  // a refusal says why
        return 0;
    }
    if (!engine::Template::Parse((*parsed)->ToJson(), "Again")) __builtin_trap();
    try {
        engine::Object::DestroyNow(engine::Instantiate(**parsed));
    } catch (const std::exception&) {
        // a component that cannot be made ends the copy, which the caller learns
    }
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietEngine();
    return 0;
}
