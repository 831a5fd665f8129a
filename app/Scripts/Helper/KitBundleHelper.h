// A kit bundle: a BundleHelper that also reads the bundle's profile asset, the body or interior kit's
// "KitProfile.asset" or the exhaust kit's "ExhaustPipeProfile.asset", whichever is asked first.
#pragma once

#include <string>
#include <variant>

#include "Helper/BundleHelper.h"
#include "Models/ExhaustPipeProfile.h"
#include "Models/KitProfile.h"

class KitBundleHelper : public BundleHelper {
public:
    // Both start the download at once.
    KitBundleHelper(const std::string& url, bool async, const std::string& cache);
    KitBundleHelper(const std::string& url, bool async, bool preload, const std::string& cache);

    // The kit profile; null when the bundle has none or its first profile read was the exhaust one.
    const KitProfile* Profile();
    // The exhaust profile; null when the bundle has none or its first profile read was the kit one.
    const ExhaustPipeProfile* ExhaustProfile();

private:
    template <class T>
    const T* Read(const char* assetName);

    std::variant<std::monostate, KitProfile, ExhaustPipeProfile> profile;
};
