// The --script reader: any text either gives steps or names its first malformed line.
#include <cstdint>
#include <span>

#include "FuzzInput.h"
#include "Program/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const program::Script script = program::Script::Parse(fuzz::Text(std::span(data, size)));
    if (!script.Readable() && script.errorLine <= 0) __builtin_trap();
    if (script.Readable()) (void)script.Draws();
    return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietEngine();
    return 0;
}
