// DevStore: votes for unpublished car models, one per account, model and day, and the owners
// certified for car models.
#include "DevStore.h"

namespace devserver {

// Sets up the two tables behind votes and certifications. Their primary keys carry the rules: one
// vote per account, model and day, and one certificate per account and model. IF NOT EXISTS lets
// this run again on a file that has the tables.
void DevStore::CreateGarageTables(Database& db) {
    db.Run(
        "CREATE TABLE IF NOT EXISTS votes (account INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE, "
        "carstyle INTEGER NOT NULL, day INTEGER NOT NULL, PRIMARY KEY (account, carstyle, day))");
    db.Run(
        "CREATE TABLE IF NOT EXISTS certified (account INTEGER NOT NULL REFERENCES accounts(id) ON DELETE CASCADE, "
        "carstyle INTEGER NOT NULL, PRIMARY KEY (account, carstyle))");
}

// The primary key does the checking: a second vote on the same day is ignored by the insert,
// changes no row and so gives false.
bool DevStore::Vote(int64_t account, int carStyle) {
    Database& db = Db();
    // The day is a count of whole days since the epoch: 86399 seconds is day 0, 86400 is day 1.
    db.Run("INSERT OR IGNORE INTO votes (account, carstyle, day) VALUES (?, ?, ?)",
           {Value(account), Value(int64_t{carStyle}), Value(clock_() / (24 * 3600))});
    return db.Changes() == 1;
}

// Counts the votes of all days together, so one account can add several to a model; a model
// without votes has no entry.
std::map<int, int> DevStore::VoteCounts() {
    std::map<int, int> counts;
    for (const Row& row : Db().Query("SELECT carstyle, COUNT(*) FROM votes GROUP BY carstyle"))
        counts[static_cast<int>(row.Int(0))] = static_cast<int>(row.Int(1));
    return counts;
}

void DevStore::Certify(int64_t account, int carStyle) {
    Db().Run("INSERT OR IGNORE INTO certified (account, carstyle) VALUES (?, ?)",
             {Value(account), Value(int64_t{carStyle})});
}

std::vector<int> DevStore::CertifiedCars(int64_t account) {
    std::vector<int> cars;
    for (const Row& row :
         Db().Query("SELECT carstyle FROM certified WHERE account = ? ORDER BY carstyle", {Value(account)}))
        cars.push_back(static_cast<int>(row.Int(0)));
    return cars;
}

}  // namespace devserver
