#include "DevStore.h"

#include <openssl/evp.h>

#include <array>
#include <ctime>
#include <stdexcept>

#include "engine/Crypto.h"

namespace devserver {

namespace {

constexpr int kHashRounds = 100000;

std::string RandomHex(size_t bytes) {
    std::vector<uint8_t> random(bytes);
    engine::Crypto::RandomBytes(random);
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t b : random) {
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text;
}

std::string PasswordHash(const std::string& password, const std::string& salt) {
    std::array<unsigned char, 32> hash{};
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                          reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                          kHashRounds, EVP_sha256(), static_cast<int>(hash.size()), hash.data()) != 1)
        throw std::runtime_error("PBKDF2 failed");
    return engine::Crypto::Base64Encode(hash);
}

const char* kPlanColumns =
    "id, guid, owner, type, carid, name, timestamp, record, thumb, styleseriesid, stylecategoryid, styletagids, accesslevel, usedtimes";

Plan PlanOf(const Row& row) {
    Plan plan;
    plan.id = row.Int(0);
    plan.guid = row.Text(1);
    plan.owner = row.Int(2);
    plan.type = static_cast<int>(row.Int(3));
    plan.carId = static_cast<int>(row.Int(4));
    plan.name = row.Text(5);
    plan.timestamp = row.Text(6);
    plan.record = row.Text(7);
    plan.thumb = row.Text(8);
    plan.styleSeriesId = static_cast<int>(row.Int(9));
    plan.styleCategoryId = static_cast<int>(row.Int(10));
    plan.styleTagIds = row.Text(11);
    plan.accessLevel = static_cast<int>(row.Int(12));
    plan.usedTimes = static_cast<int>(row.Int(13));
    return plan;
}

Account AccountOfRow(const Row& row) {
    return Account{row.Int(0), row.Text(1), row.Text(2), row.Text(3), row.Text(4), static_cast<int>(row.Int(5))};
}

}  // namespace

int64_t SystemClock() { return static_cast<int64_t>(std::time(nullptr)); }

DevStore::DevStore(std::filesystem::path file, Lifetimes lifetimes, Clock clock)
    : file_(std::move(file)), lifetimes_(lifetimes), clock_(std::move(clock)) {
    Database& db = Db();
    db.InTransaction([&] {
        db.Run(
            "CREATE TABLE IF NOT EXISTS accounts (id INTEGER PRIMARY KEY, phone TEXT UNIQUE NOT NULL, salt TEXT NOT NULL, "
            "hash TEXT NOT NULL, name TEXT NOT NULL DEFAULT '', avatar TEXT NOT NULL DEFAULT '', details TEXT NOT NULL DEFAULT '', "
            "gender INTEGER NOT NULL DEFAULT -1)");
        db.Run(
            "CREATE TABLE IF NOT EXISTS sessions (token TEXT PRIMARY KEY, account INTEGER NOT NULL REFERENCES accounts(id) "
            "ON DELETE CASCADE, device TEXT NOT NULL, expired INTEGER NOT NULL DEFAULT 0)");
        db.Run(
            "CREATE TABLE IF NOT EXISTS plans (id INTEGER PRIMARY KEY, guid TEXT NOT NULL, owner INTEGER NOT NULL "
            "REFERENCES accounts(id) ON DELETE CASCADE, type INTEGER NOT NULL, carid INTEGER NOT NULL, name TEXT NOT NULL, "
            "timestamp TEXT NOT NULL, record TEXT NOT NULL, thumb TEXT NOT NULL DEFAULT '', styleseriesid INTEGER NOT NULL DEFAULT 0, "
            "stylecategoryid INTEGER NOT NULL DEFAULT 0, styletagids TEXT NOT NULL DEFAULT '', accesslevel INTEGER NOT NULL DEFAULT 0, "
            "usedtimes INTEGER NOT NULL DEFAULT 0)");
        db.Run(
            "CREATE TABLE IF NOT EXISTS likes (plan INTEGER NOT NULL REFERENCES plans(id) ON DELETE CASCADE, "
            "account INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE, PRIMARY KEY (plan, account))");
        db.Run(
            "CREATE TABLE IF NOT EXISTS pictures (id INTEGER PRIMARY KEY, plan INTEGER NOT NULL REFERENCES plans(id) "
            "ON DELETE CASCADE, name TEXT NOT NULL, file TEXT NOT NULL)");
        db.Run("CREATE TABLE IF NOT EXISTS settings (name TEXT PRIMARY KEY, value TEXT NOT NULL)");
        CreateGarageTables(db);
        db.Run(
            "CREATE TABLE IF NOT EXISTS platform_logins (plattype INTEGER NOT NULL, openid TEXT NOT NULL, account INTEGER "
            "NOT NULL REFERENCES accounts(id) ON DELETE CASCADE, PRIMARY KEY (plattype, openid))");
        Upgrade(db);
    });
}

// Brings a file of an earlier form to the current one: codes with their issue time, sessions with
// their start, and one plan per Guid (a later plan that shared one gets a Guid of its own).
void DevStore::Upgrade(Database& db) {
    if (db.Query("PRAGMA user_version")[0].Int(0) >= 1) return;
    db.Run("DROP TABLE IF EXISTS codes");
    db.Run(
        "CREATE TABLE codes (phone TEXT NOT NULL, type INTEGER NOT NULL, code TEXT NOT NULL, issued INTEGER NOT NULL, "
        "PRIMARY KEY (phone, type))");
    bool started = false;
    for (const Row& column : db.Query("PRAGMA table_info(sessions)")) started = started || column.Text(1) == "started";
    if (!started) db.Run("ALTER TABLE sessions ADD COLUMN started INTEGER NOT NULL DEFAULT 0");
    db.Run("UPDATE plans SET guid = guid || '-' || id WHERE id NOT IN (SELECT MIN(id) FROM plans GROUP BY guid)");
    db.Run("CREATE UNIQUE INDEX IF NOT EXISTS plans_guid ON plans (guid)");
    db.Run("PRAGMA user_version = 1");
}

Database& DevStore::Db() {
    std::lock_guard lock(connectionsMutex_);
    std::unique_ptr<Database>& db = connections_[std::this_thread::get_id()];
    if (!db) db = std::make_unique<Database>(file_);
    return *db;
}

std::optional<int64_t> DevStore::CreateAccount(const std::string& phone, const std::string& password) {
    std::optional<int64_t> id;
    const std::string salt = RandomHex(16), hash = PasswordHash(password, salt);
    Database& db = Db();
    db.InTransaction([&] {
        if (!db.Query("SELECT 1 FROM accounts WHERE phone = ?", {phone}).empty()) return;
        db.Run("INSERT INTO accounts (phone, salt, hash, name) VALUES (?, ?, ?, ?)", {phone, salt, hash, phone});
        id = db.LastInsertId();
    });
    return id;
}

std::optional<Account> DevStore::AccountOf(int64_t id) {
    auto rows = Db().Query("SELECT id, phone, name, avatar, details, gender FROM accounts WHERE id = ?", {id});
    if (rows.empty()) return std::nullopt;
    return AccountOfRow(rows[0]);
}

std::optional<Account> DevStore::AccountByPhone(const std::string& phone) {
    auto rows = Db().Query("SELECT id, phone, name, avatar, details, gender FROM accounts WHERE phone = ?", {phone});
    if (rows.empty()) return std::nullopt;
    return AccountOfRow(rows[0]);
}

std::optional<int64_t> DevStore::CheckPassword(const std::string& phone, const std::string& password) {
    auto rows = Db().Query("SELECT id, salt, hash FROM accounts WHERE phone = ?", {phone});
    if (rows.empty() || PasswordHash(password, rows[0].Text(1)) != rows[0].Text(2)) return std::nullopt;
    return rows[0].Int(0);
}

bool DevStore::SetPassword(const std::string& phone, const std::string& password) {
    const std::string salt = RandomHex(16), hash = PasswordHash(password, salt);
    bool changed = false;
    Database& db = Db();
    db.InTransaction([&] {
        db.Run("UPDATE accounts SET salt = ?, hash = ? WHERE phone = ?", {salt, hash, phone});
        changed = db.Changes() > 0;
    });
    return changed;
}

void DevStore::SetProfile(int64_t account, const std::string& name, const std::string& details, int gender) {
    Db().InTransaction([&] {
        Db().Run("UPDATE accounts SET name = ?, details = ?, gender = ? WHERE id = ?",
                 {name, details, int64_t{gender}, account});
    });
}

void DevStore::SetAvatar(int64_t account, const std::string& avatar) {
    Db().InTransaction([&] { Db().Run("UPDATE accounts SET avatar = ? WHERE id = ?", {avatar, account}); });
}

bool DevStore::SetPhone(int64_t account, const std::string& phone) {
    bool changed = false;
    Db().InTransaction([&] {
        if (!Db().Query("SELECT 1 FROM accounts WHERE phone = ?", {phone}).empty()) return;
        Db().Run("UPDATE accounts SET phone = ? WHERE id = ?", {phone, account});
        changed = Db().Changes() > 0;
    });
    return changed;
}

void DevStore::DeleteAccount(int64_t account) {
    Db().InTransaction([&] { Db().Run("DELETE FROM accounts WHERE id = ?", {account}); });
}

std::string DevStore::IssueCode(const std::string& phone, int type) {
    std::vector<uint8_t> random(4);
    engine::Crypto::RandomBytes(random);
    const uint32_t number =
        (uint32_t{random[0]} << 24 | uint32_t{random[1]} << 16 | uint32_t{random[2]} << 8 | random[3]) % 1000000;
    std::string code = std::to_string(number);
    code.insert(0, 6 - code.size(), '0');
    Db().InTransaction([&] {
        Db().Run("INSERT OR REPLACE INTO codes (phone, type, code, issued) VALUES (?, ?, ?, ?)",
                 {phone, int64_t{type}, code, clock_()});
    });
    return code;
}

DevStore::CodeCheck DevStore::UseCode(const std::string& phone, int type, const std::string& code) {
    CodeCheck check = CodeCheck::Wrong;
    Database& db = Db();
    db.InTransaction([&] {
        const auto rows =
            db.Query("SELECT code, issued FROM codes WHERE phone = ? AND type = ?", {phone, int64_t{type}});
        if (rows.empty() || rows[0].Text(0) != code) return;
        db.Run("DELETE FROM codes WHERE phone = ? AND type = ?", {phone, int64_t{type}});
        check = clock_() - rows[0].Int(1) > lifetimes_.code ? CodeCheck::Expired : CodeCheck::Used;
    });
    return check;
}

void DevStore::ExpireCodes() {
    Db().InTransaction([&] { Db().Run("UPDATE codes SET issued = ?", {clock_() - lifetimes_.code - 1}); });
}

void DevStore::BindPlatform(int plattype, const std::string& openid, int64_t account) {
    Db().InTransaction([&] {
        Db().Run("INSERT OR REPLACE INTO platform_logins (plattype, openid, account) VALUES (?, ?, ?)",
                 {int64_t{plattype}, openid, account});
    });
}

std::optional<int64_t> DevStore::AccountOfPlatform(int plattype, const std::string& openid) {
    const auto rows = Db().Query("SELECT account FROM platform_logins WHERE plattype = ? AND openid = ?",
                                 {int64_t{plattype}, openid});
    if (rows.empty()) return std::nullopt;
    return rows[0].Int(0);
}

std::string DevStore::OpenSession(int64_t account, const std::string& device) {
    const std::string token = RandomHex(16);
    Db().InTransaction([&] {
        Db().Run("INSERT INTO sessions (token, account, device, started) VALUES (?, ?, ?, ?)",
                 {token, account, device, clock_()});
    });
    return token;
}

std::vector<Session> DevStore::SessionsOf(const std::string& device) {
    std::vector<Session> sessions;
    const int64_t oldest = clock_() - lifetimes_.session;
    for (const Row& row : Db().Query(
             "SELECT account, token, expired, started FROM sessions WHERE device = ? ORDER BY rowid DESC", {device}))
        sessions.push_back({row.Int(0), row.Text(1), row.Int(2) != 0 || row.Int(3) < oldest});
    return sessions;
}

void DevStore::CloseSession(const std::string& token) {
    Db().InTransaction([&] { Db().Run("DELETE FROM sessions WHERE token = ?", {token}); });
}

void DevStore::ExpireSessions(const std::string& device) {
    Db().InTransaction([&] { Db().Run("UPDATE sessions SET expired = 1 WHERE device = ?", {device}); });
}

std::optional<int64_t> DevStore::AddPlan(const Plan& p) {
    std::optional<int64_t> id;
    Database& db = Db();
    db.InTransaction([&] {
        if (const auto rows = db.Query("SELECT id, owner FROM plans WHERE guid = ?", {p.guid}); !rows.empty()) {
            if (rows[0].Int(1) == p.owner) id = rows[0].Int(0);
            return;
        }
        db.Run(
            "INSERT INTO plans (guid, owner, type, carid, name, timestamp, record, thumb, styleseriesid, stylecategoryid, "
            "styletagids, accesslevel) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {p.guid, p.owner, int64_t{p.type}, int64_t{p.carId}, p.name, p.timestamp, p.record, p.thumb,
             int64_t{p.styleSeriesId}, int64_t{p.styleCategoryId}, p.styleTagIds, int64_t{p.accessLevel}});
        id = db.LastInsertId();
    });
    return id;
}

std::vector<Plan> DevStore::Plans(const std::string& where, const std::vector<Value>& values) {
    std::vector<Plan> plans;
    for (const Row& row : Db().Query(std::string("SELECT ") + kPlanColumns + " FROM plans WHERE " + where, values))
        plans.push_back(PlanOf(row));
    return plans;
}

std::optional<Plan> DevStore::PlanById(int64_t id) {
    auto plans = Plans("id = ?", {id});
    return plans.empty() ? std::nullopt : std::optional<Plan>(plans[0]);
}

std::optional<Plan> DevStore::PlanByGuid(const std::string& guid) {
    auto plans = Plans("guid = ?", {guid});
    return plans.empty() ? std::nullopt : std::optional<Plan>(plans[0]);
}

std::vector<Plan> DevStore::PlansOf(int64_t owner) {
    return Plans("owner = ? ORDER BY timestamp DESC, id DESC", {owner});
}

std::vector<Plan> DevStore::PublicPlans(int carId) {
    return Plans("accesslevel = 1 AND carid = ? ORDER BY id DESC", {int64_t{carId}});
}

void DevStore::UpdatePlan(const Plan& p) {
    Db().InTransaction([&] {
        Db().Run(
            "UPDATE plans SET name = ?, timestamp = ?, record = ?, thumb = ?, styleseriesid = ?, stylecategoryid = ?, "
            "styletagids = ?, accesslevel = ? WHERE id = ?",
            {p.name, p.timestamp, p.record, p.thumb, int64_t{p.styleSeriesId}, int64_t{p.styleCategoryId},
             p.styleTagIds, int64_t{p.accessLevel}, p.id});
    });
}

void DevStore::DeletePlan(int64_t id) {
    Db().InTransaction([&] { Db().Run("DELETE FROM plans WHERE id = ?", {id}); });
}

void DevStore::CountUse(int64_t id) {
    Db().InTransaction([&] { Db().Run("UPDATE plans SET usedtimes = usedtimes + 1 WHERE id = ?", {id}); });
}

int DevStore::Likes(int64_t plan) {
    return static_cast<int>(Db().Query("SELECT COUNT(*) FROM likes WHERE plan = ?", {plan})[0].Int(0));
}

bool DevStore::Liked(int64_t plan, int64_t account) {
    return !Db().Query("SELECT 1 FROM likes WHERE plan = ? AND account = ?", {plan, account}).empty();
}

void DevStore::SetLike(int64_t plan, int64_t account, bool liked) {
    Db().InTransaction([&] {
        if (liked)
            Db().Run("INSERT OR IGNORE INTO likes (plan, account) VALUES (?, ?)", {plan, account});
        else
            Db().Run("DELETE FROM likes WHERE plan = ? AND account = ?", {plan, account});
    });
}

int64_t DevStore::AddPicture(int64_t plan, const std::string& name, const std::string& file) {
    int64_t id = 0;
    Db().InTransaction([&] {
        Db().Run("INSERT INTO pictures (plan, name, file) VALUES (?, ?, ?)", {plan, name, file});
        id = Db().LastInsertId();
    });
    return id;
}

std::optional<std::string> DevStore::DeletePicture(int64_t id, int64_t owner) {
    std::optional<std::string> file;
    Db().InTransaction([&] {
        auto rows = Db().Query(
            "SELECT pictures.file FROM pictures JOIN plans ON plans.id = pictures.plan WHERE pictures.id = ? AND plans.owner = ?",
            {id, owner});
        if (rows.empty()) return;
        Db().Run("DELETE FROM pictures WHERE id = ?", {id});
        file = rows[0].Text(0);
    });
    return file;
}

std::pair<std::string, std::string> DevStore::LinkKeys() {
    std::pair<std::string, std::string> keys;
    Db().InTransaction([&] {
        Db().Run("INSERT OR IGNORE INTO settings (name, value) VALUES ('ak', ?)", {RandomHex(8)});
        Db().Run("INSERT OR IGNORE INTO settings (name, value) VALUES ('sk', ?)", {RandomHex(20)});
        keys = {Db().Query("SELECT value FROM settings WHERE name = 'ak'")[0].Text(0),
                Db().Query("SELECT value FROM settings WHERE name = 'sk'")[0].Text(0)};
    });
    return keys;
}

}  // namespace devserver
