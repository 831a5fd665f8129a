// Colour texts of plan records (RGB, RGBA, RRGGBB or RRGGBBAA without "#"): any text gives a colour,
// and the text written for a colour reads back to the same text.
#include <cstdint>
#include <span>
#include <string>

#include "FuzzInput.h"
#include "Models/HSBColor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const HSBColor colour(std::string(fuzz::Text(std::span(data, size))));
    const std::string written = static_cast<std::string>(colour);
    if (static_cast<std::string>(HSBColor(written)) != written) __builtin_trap();
    (void)static_cast<engine::Rgba8>(colour);
    (void)static_cast<engine::Color>(colour);
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietEngine();
    return 0;
}
