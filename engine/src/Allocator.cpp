// Large buffers are kept by the allocator for reuse. A bundle read and deciphered takes buffers of
// its size (tens of MiB); by default glibc maps each from the system and returns it on release, or
// trims the freed heap top, so every read on the main thread faults its pages in again. Set once as
// the engine loads: buffers up to the largest size glibc's heaps can serve (32 MiB) come from the
// heap, and up to 64 MiB of freed heap top stays mapped.
#include <malloc.h>

namespace {

[[maybe_unused]] const bool buffersKept = [] {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
    return true;
}();

}  // namespace
