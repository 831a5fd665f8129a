#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cstdint>
#include <vector>

#include "engine/Xxtea.h"

namespace {

long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// A bundle's bytes read and deciphered on the main thread, again and again: the buffers the last
// round released serve the next one, whose pages are then already there.
TEST(BufferReuseTest, ABundleReadAndDecipheredAgainFaultsNoPages) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator maps its own buffers";
#endif
    constexpr size_t kBundle = 16 << 20;
    const std::vector<uint8_t> file = engine::Xxtea::Encrypt(std::vector<uint8_t>(kBundle, 7), "bundle-key");
    auto readAndDecipher = [&] {
        const std::vector<uint8_t> read(file);
        return engine::Xxtea::Decrypt(read, "bundle-key")->size();
    };
    for (int round = 0; round < 3; ++round) ASSERT_EQ(readAndDecipher(), kBundle);
    const long before = MinorFaults();
    ASSERT_EQ(readAndDecipher(), kBundle);
    EXPECT_LT(MinorFaults() - before, 100) << "a bundle's pages are " << kBundle / 4096 * 2;
}

}  // namespace
