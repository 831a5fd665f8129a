// The devserver's lasting state in one SQLite file: accounts (passwords as salted PBKDF2 hashes),
// verification codes, sessions, plans, likes and the signing keys of asset links. Each change is one
// transaction, so a server stopped at any moment leaves a readable file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Database.h"

namespace devserver {

struct Account {
    int64_t id = 0;
    std::string phone, name, avatar, details;
    int gender = -1;
};

struct Session {
    int64_t account = 0;
    std::string token;
    bool expired = false;
};

struct Plan {
    int64_t id = 0;
    std::string guid;
    int64_t owner = 0;
    int type = 0;
    int carId = 0;
    std::string name, timestamp, record, thumb;
    int styleSeriesId = 0, styleCategoryId = 0;
    std::string styleTagIds;  // joined with "_"
    int accessLevel = 0;
    int usedTimes = 0;
};

class DevStore {
public:
    explicit DevStore(const std::filesystem::path& file);

    // --- accounts
    // Null when the phone has an account already.
    std::optional<int64_t> CreateAccount(const std::string& phone, const std::string& password);
    std::optional<Account> AccountOf(int64_t id);
    std::optional<Account> AccountByPhone(const std::string& phone);
    // Null unless the password is the account's.
    std::optional<int64_t> CheckPassword(const std::string& phone, const std::string& password);
    bool SetPassword(const std::string& phone, const std::string& password);
    void SetProfile(int64_t account, const std::string& name, const std::string& details, int gender);
    void SetAvatar(int64_t account, const std::string& avatar);
    bool SetPhone(int64_t account, const std::string& phone);
    void DeleteAccount(int64_t account);

    // --- verification codes: one per phone and purpose; a code is used once
    std::string IssueCode(const std::string& phone, int type);
    bool UseCode(const std::string& phone, int type, const std::string& code);

    // --- sessions
    std::string OpenSession(int64_t account, const std::string& device);
    // Every session of the device, the expired ones included, newest first.
    std::vector<Session> SessionsOf(const std::string& device);
    void CloseSession(const std::string& token);
    // The device's sessions stay known but no longer count as logged in.
    void ExpireSessions(const std::string& device);

    // --- plans
    int64_t AddPlan(const Plan& plan);
    std::optional<Plan> PlanById(int64_t id);
    std::optional<Plan> PlanByGuid(const std::string& guid);
    std::vector<Plan> PlansOf(int64_t owner);
    std::vector<Plan> PublicPlans(int carId);
    void UpdatePlan(const Plan& plan);
    void DeletePlan(int64_t id);
    void CountUse(int64_t id);
    int Likes(int64_t plan);
    bool Liked(int64_t plan, int64_t account);
    void SetLike(int64_t plan, int64_t account, bool liked);

    // --- plan pictures: files in the upload folder, named here
    int64_t AddPicture(int64_t plan, const std::string& name, const std::string& file);
    // The picture's file when it belongs to a plan of the owner; the row is gone afterwards.
    std::optional<std::string> DeletePicture(int64_t id, int64_t owner);

    // --- the signing keys of asset links, made once per file
    std::pair<std::string, std::string> LinkKeys();

private:
    std::vector<Plan> Plans(const std::string& where, const std::vector<Value>& values);

    Database db_;
};

}  // namespace devserver
