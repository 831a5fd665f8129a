// The devserver's lasting state in one SQLite file: accounts (passwords as salted PBKDF2 hashes),
// verification codes, sessions, plans, likes and the signing keys of asset links. Each change is one
// transaction, so a server stopped at any moment leaves a readable file. Each thread has a connection
// of its own to the file (write-ahead log, writers wait for each other), so that concurrent calls
// never share a transaction.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <string>
#include <vector>

#include "Database.h"

namespace devserver {

// Unix seconds; tests pass a clock of their own.
using Clock = std::function<int64_t()>;
int64_t SystemClock();

struct Lifetimes {
    int64_t session = 30 * 24 * 3600;
    int64_t code = 10 * 60;
};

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
    DevStore(std::filesystem::path file, Lifetimes lifetimes, Clock clock);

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

    // --- verification codes: one per phone and purpose; a code is used once, within its lifetime
    std::string IssueCode(const std::string& phone, int type);
    enum class CodeCheck { Used, Wrong, Expired };
    CodeCheck UseCode(const std::string& phone, int type, const std::string& code);
    // Every code issued so far is past its lifetime.
    void ExpireCodes();

    // --- social-platform identities bound to accounts
    void BindPlatform(int plattype, const std::string& openid, int64_t account);
    std::optional<int64_t> AccountOfPlatform(int plattype, const std::string& openid);

    // --- sessions
    std::string OpenSession(int64_t account, const std::string& device);
    // Every session of the device, the expired ones (past their lifetime) included, newest first.
    std::vector<Session> SessionsOf(const std::string& device);
    void CloseSession(const std::string& token);
    // The device's sessions stay known but no longer count as logged in.
    void ExpireSessions(const std::string& device);

    // --- plans; a Guid names one plan
    // The new plan's id, or the id of the owner's plan with that Guid; null when another owner's plan
    // has it.
    std::optional<int64_t> AddPlan(const Plan& plan);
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

    // --- votes for unpublished car models: one per account, model and day (of the clock, in UTC)
    // False when the account voted for that model today already.
    bool Vote(int64_t account, int carStyle);
    // The votes of every model voted for, by car-style id.
    std::map<int, int> VoteCounts();
    // --- owners certified for car styles
    void Certify(int64_t account, int carStyle);
    std::vector<int> CertifiedCars(int64_t account);

    // --- the signing keys of asset links, made once per file
    std::pair<std::string, std::string> LinkKeys();

private:
    std::vector<Plan> Plans(const std::string& where, const std::vector<Value>& values);
    // The calling thread's connection.
    Database& Db();
    void Upgrade(Database& db);
    static void CreateGarageTables(Database& db);

    const std::filesystem::path file_;
    const Lifetimes lifetimes_;
    const Clock clock_;
    std::mutex connectionsMutex_;
    std::map<std::thread::id, std::unique_ptr<Database>> connections_;
};

}  // namespace devserver
