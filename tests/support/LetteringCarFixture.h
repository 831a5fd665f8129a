// The generated car with a one-category decal catalogue (decals 1 and 2, white pictures on a loopback
// server) and the decal-family materials in its base assets: what the decal and tyre lettering editors
// need around them.
#pragma once

#include "Helper/BaseAssetHelper.h"
#include "support/LetteringAssets.h"
#include "support/TestServer.h"
#include "support/WheelModelFixture.h"

namespace lettering_test {

class LetteringCarFixture : public wheel_test::WheelModelFixture {
protected:
    void BeforeStart() override {
        Store(DecalCatalogue(pictures.BaseUrl(), {{1, "/one.png"}, {2, "/two.png"}}), "genericcontent");
    }
    void SetUp() override {
        WheelModelFixture::SetUp();
        for (const char* path : {"/one.png", "/two.png"})
            pictures.Handle("GET", path,
                            testing_support::Reply{.body = Png({255, 255, 255, 255}), .contentType = "image/png"});
        InstallDecalMaterials(bundleKey_);
    }
    void TearDown() override {
        BaseAssetHelper::Load(nullptr);
        WheelModelFixture::TearDown();
    }

    testing_support::TestServer pictures;
};

}  // namespace lettering_test
