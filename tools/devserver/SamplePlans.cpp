#include "SamplePlans.h"

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace devserver {

namespace {
constexpr size_t kOwnerDigits = 12;

std::string OwnGuid(std::string guid, int64_t owner) {
    if (guid.size() < kOwnerDigits) throw std::runtime_error("a sample plan's Guid is too short: " + guid);
    char digits[kOwnerDigits + 1];
    std::snprintf(digits, sizeof digits, "%012llx", static_cast<unsigned long long>(owner));
    return guid.replace(guid.size() - kOwnerDigits, kOwnerDigits, digits);
}
}  // namespace

int AddSamplePlans(DevStore& store, int64_t owner, const std::filesystem::path& content) {
    const std::filesystem::path folder = content / "plans";
    if (!std::filesystem::is_directory(folder)) return 0;
    int read = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const nlohmann::json file = nlohmann::json::parse(in);
        Plan plan;
        plan.guid = OwnGuid(file.at("Guid").get<std::string>(), owner);
        plan.owner = owner;
        plan.type = file.at("Type").get<int>();
        plan.carId = file.at("CarId").get<int>();
        plan.name = file.at("Name").get<std::string>();
        plan.record = file.at("Record").dump();
        plan.timestamp = file.at("Record").value("Timestamp", "");
        store.AddPlan(plan);
        ++read;
    }
    return read;
}

}  // namespace devserver
