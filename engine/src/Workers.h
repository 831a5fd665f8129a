// Engine-internal: a few long-lived threads for background work (opening bundles, decoding assets),
// so that a job does not wait for a thread to be started. Jobs start in the order given, as many at
// once as there are workers; a job owns whatever it needs, since nothing waits for it.
#pragma once

#include <cstddef>
#include <functional>

namespace engine::Workers {

void Run(std::function<void()> job);
// How many jobs run at once.
size_t Count();

}  // namespace engine::Workers
