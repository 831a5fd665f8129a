// Engine-internal: a few long-lived threads for background work (opening bundles, decoding assets),
// so that a job does not wait for a thread to be started. Jobs start in the order given, as many at
// once as there are workers; a job owns whatever it needs, since nothing waits for it.
#pragma once

#include <functional>

namespace engine::Workers {

void Run(std::function<void()> job);

}  // namespace engine::Workers
