// Wheel part products as the servers deliver them: the generated part bundles served by a loopback
// asset server, and a series' product list synced into the content store from the API server.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Helper/ConfigHelper.h"
#include "Web/Models/CarBrand.h"
#include "Web/Models/ProductBrand.h"
#include "engine/Json.h"
#include "engine/Xxtea.h"
#include "support/ApiServer.h"
#include "support/TestServer.h"

namespace part_products {

// The test bundle at "<bundle>.bundle" of the build's test bundles, enciphered under the app's bundle
// key; empty when it cannot be read.
inline std::string Enciphered(const std::string& bundle, const std::string& bundleKey) {
    std::ifstream file(std::string(QUILLANE_TEST_BUNDLES_DIR) + "/" + bundle + ".bundle", std::ios::binary);
    const auto plain = engine::Xxtea::Decrypt(std::vector<uint8_t>(std::istreambuf_iterator<char>(file), {}),
                                              QUILLANE_TEST_BUNDLE_KEY);
    if (!plain) return {};
    const auto enciphered = engine::Xxtea::Encrypt(*plain, bundleKey);
    return std::string(enciphered.begin(), enciphered.end());
}

// That bundle served at "/parts/<part>.bundle".
inline void Serve(testing_support::TestServer& assets, const std::string& part, const std::string& bundle,
                  const std::string& bundleKey, std::chrono::milliseconds delay = {}) {
    std::string body = Enciphered(bundle, bundleKey);
    ASSERT_FALSE(body.empty()) << bundle;
    assets.Handle(
        "GET", "/parts/" + part + ".bundle",
        testing_support::Reply{.body = std::move(body), .contentType = "application/octet-stream", .delay = delay});
}

// The series' content and the product list that the server hands out for every product kind,
// synced as the car-loading screen syncs them; the lists arrive over the next frames (ListsSynced).
inline void SyncSeriesProducts(testing_support::ApiServer& server, const Models::CarType& series,
                               const std::vector<Models::ProductBrand>& list) {
    server.Handle("Api/CarTypeResource/GetContent",
                  testing_support::ApiServer::Envelope(0, "", R"({"Bundle":"cars/gx.bundle","RimsTimestamp":"r1"})"));
    server.Handle("Api/ProductResource/GetContent",
                  testing_support::ApiServer::Envelope(0, "", engine::json::ToJson(list)));
    ConfigHelper::SyncCarTypeContent(series, [](auto) {});
}

// Every product list of the series is in the store.
inline bool ListsSynced() {
    return ConfigHelper::Rims() && ConfigHelper::Tires() && ConfigHelper::Nuts() && ConfigHelper::Calipers() &&
           ConfigHelper::Brakedisc() && ConfigHelper::ProtectEdges();
}

}  // namespace part_products
