/*
 * Reads and writes byte colours as JSON objects through a small mapped record that refers to the
 * colour.
 */
#include "Models/Rgba8Json.h"

namespace {

// Maps the four channels by their JSON keys through the record mapper.
struct Channels {
    engine::Rgba8& colour;

    template <class M>
    void Map(M& m) {
        m("r", colour.r);
        m("g", colour.g);
        m("b", colour.b);
        m("a", colour.a);
    }
};

}  // namespace

engine::Result<void> engine::json::Adapter<engine::Rgba8>::Read(const Value& value, engine::Rgba8& out) {
    if (value.IsNull()) return {};
    // Starting from the current colour keeps the channels that the JSON omits, and a failed read
    // leaves out untouched.
    engine::Rgba8 read = out;
    Channels channels{read};
    Result<void> result = FromValue(value, channels);
    if (result) out = read;
    return result;
}

void engine::json::Adapter<engine::Rgba8>::Write(Writer& writer, const engine::Rgba8& colour) {
    // Channels needs a mutable reference, which the const parameter cannot give.
    engine::Rgba8 copy = colour;
    engine::json::Write(writer, Channels{copy});
}
