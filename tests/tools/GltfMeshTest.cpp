/*
 * Feeds the glTF loader documents whose counts, offsets or lengths reach outside their data and
 * expects a refusal with a reason, then loads the unchanged triangle to show that a sound document
 * still passes. The numbers are picked so that unsigned 64-bit arithmetic can wrap:
 * 4611686018427387904 is 2^62, which times an element size of 4 or 12 bytes comes to 0, and
 * 18446744073709551600 is 2^64 - 16, which comes to 0 once 16 is added.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "GltfMesh.h"
#include "support/EngineFixture.h"
#include "support/Fixtures.h"

namespace {

using GltfMeshTest = testing_support::EngineFixture;

// The fixture triangle with one change made to its document.
nlohmann::json Triangle() {
    return nlohmann::json::parse(testing_support::FixtureText("bundles/basic/models/triangle.gltf"));
}

TEST_F(GltfMeshTest, AnAccessorBeyondItsBufferIsRefusedWhateverItsNumbers) {
    const struct {
        const char* what;
        const char* pointer;  // into the document
        nlohmann::json value;
    } cases[] = {
        {"one vertex too many", "/accessors/0/count", 9},
        {"a count whose byte size wraps around", "/accessors/0/count", 4611686018427387904ull},
        {"the largest count", "/accessors/0/count", 18446744073709551615ull},
        {"an offset beyond the view", "/accessors/1/byteOffset", 18446744073709551600ull},
        {"a view beyond the buffer", "/bufferViews/0/byteLength", 18446744073709551615ull},
        {"a view offset beyond the buffer", "/bufferViews/0/byteOffset", 18446744073709551600ull},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Parsed anew for each case, so that only one number is wrong at a time.
        nlohmann::json document = Triangle();
        document[nlohmann::json::json_pointer(c.pointer)] = c.value;
        const std::filesystem::path file = root_ / "model.gltf";
        // The temporary stream closes at the end of this statement, so the file is complete before
        // it is loaded.
        std::ofstream(file) << document.dump();
        std::string error;
        EXPECT_FALSE(LoadGltfMesh(file, error));
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_FALSE(LoadGltfMesh(
        std::filesystem::path(QUILLANE_TEST_FIXTURES_DIR) / "crashes/gltf-accessor-count-wraps.gltf", error))
        << "the crashing input kept";
    // Checked before the next load, which is handed the same string.
    EXPECT_EQ(error, "accessor runs past its buffer");
    const auto mesh =
        LoadGltfMesh(std::filesystem::path(QUILLANE_TEST_FIXTURES_DIR) / "bundles/basic/models/triangle.gltf", error);
    ASSERT_TRUE(mesh) << error;
    EXPECT_EQ(mesh->Vertices().size(), 3u);
}

}  // namespace
