// 8-bit colours in JSON as an object of byte members: {"r": 255, "g": 128, "b": 0, "a": 255}.
// A missing member keeps its value.
#pragma once

#include "engine/Json.h"
#include "engine/Math.h"

template <>
struct engine::json::Adapter<engine::Rgba8> {
    static Result<void> Read(const Value& value, engine::Rgba8& out);
    static void Write(Writer& writer, const engine::Rgba8& colour);
};
