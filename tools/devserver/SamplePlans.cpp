/*
 * Reads JSON files from a content folder and stores them as plans, in two ways. AddPublicPlans
 * keeps a file's Guid and gives the plan to an account made for its author, then adds the likes of
 * further such accounts. AddSamplePlans gives one account its own copies, with Guids derived from
 * the owner so that accounts do not collide. Neither remembers what it has added: repeated calls
 * rely on AddPlan giving back the existing plan's id for the same owner and Guid.
 */
#include "SamplePlans.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Crypto.h"

namespace devserver {

namespace {
// The length of a Guid's last group; the width in OwnGuid's format string must match it.
constexpr size_t kOwnerDigits = 12;

// Replaces the last 12 characters with the owner's id in hex: owner 42 gives a Guid ending in
// 00000000002a. The same file and owner give the same Guid each time.
std::string OwnGuid(std::string guid, int64_t owner) {
    if (guid.size() < kOwnerDigits) throw std::runtime_error("a sample plan's Guid is too short: " + guid);
    char digits[kOwnerDigits + 1];
    std::snprintf(digits, sizeof digits, "%012llx", static_cast<unsigned long long>(owner));
    return guid.replace(guid.size() - kOwnerDigits, kOwnerDigits, digits);
}
// The account of a sample author, made on first use under the phone "sample:" + name.
int64_t AuthorAccount(DevStore& store, const std::string& name, const std::string& avatar) {
    const std::string phone = "sample:" + name;
    if (const std::optional<Account> known = store.AccountByPhone(phone)) {
        // Likers are looked up with an empty avatar, which must not wipe the one set from the
        // author's own plan.
        if (!avatar.empty()) store.SetAvatar(known->id, avatar);
        return known->id;
    }
    // The random password is kept nowhere outside the store's hash, so nobody can log in with it.
    std::vector<uint8_t> secret(24);
    engine::Crypto::RandomBytes(secret);
    const std::optional<int64_t> id = store.CreateAccount(phone, engine::Crypto::Base64Encode(secret));
    if (!id) throw std::runtime_error("cannot add the sample author " + name);
    store.SetProfile(*id, name, "", -1);
    store.SetAvatar(*id, avatar);
    return *id;
}

std::vector<std::filesystem::path> JsonFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    // A missing folder counts as one without plans, not as an error.
    if (!std::filesystem::is_directory(folder)) return files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    // Directory order is unspecified; sorting makes plans and accounts get created in the same
    // order on each machine.
    std::sort(files.begin(), files.end());
    return files;
}
}  // namespace

int AddPublicPlans(DevStore& store, const std::filesystem::path& content) {
    if (content.empty()) return 0;
    int read = 0;
    for (const std::filesystem::path& path : JsonFiles(content / "public-plans")) {
        std::ifstream in(path);
        // Broken JSON throws, as does a missing key read with at(); the plans of earlier files are
        // stored by then.
        const nlohmann::json file = nlohmann::json::parse(in);
        const std::string author = file.at("Author").get<std::string>();
        Plan plan;
        plan.guid = file.at("Guid").get<std::string>();
        plan.owner = AuthorAccount(store, author, file.value("Avatar", ""));
        plan.type = file.at("Type").get<int>();
        plan.carId = file.at("CarId").get<int>();
        plan.name = file.at("Name").get<std::string>();
        plan.thumb = file.value("Thumb", "");
        plan.styleSeriesId = file.value("StyleSeriesId", 0);
        plan.styleCategoryId = file.value("StyleCategoryId", 0);
        plan.accessLevel = 1;
        // The record is kept as JSON text; only its timestamp is also copied into a field of its
        // own.
        plan.record = file.at("Record").dump();
        plan.timestamp = file.at("Record").value("Timestamp", "");
        const std::optional<int64_t> id = store.AddPlan(plan);
        // Null means that another account holds the Guid, for instance when two files share a Guid
        // but name different authors.
        if (!id) throw std::runtime_error("the sample plan's Guid is taken: " + plan.guid);
        // On a repeated call the id is that of the existing plan, so likers added to the file
        // since then are still recorded.
        for (const auto& liker : file.value("LikedBy", nlohmann::json::array()))
            store.SetLike(*id, AuthorAccount(store, liker.get<std::string>(), ""), true);
        ++read;
    }
    return read;
}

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
        // Counts files read, so a repeated call gives the same number though it adds nothing.
        ++read;
    }
    return read;
}

}  // namespace devserver
