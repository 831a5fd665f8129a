#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Debug.h"
#include "support/EngineFixture.h"
#include "Utility/ListPool.h"
#include "Utility/ObjectPool.h"

using namespace engine;

namespace {

class PoolTest : public testing_support::EngineFixture {};

TEST_F(PoolTest, ObjectsAreReusedAndCounted) {
    int gets = 0, releases = 0;
    ObjectPool<std::string> pool([&](std::string&) { ++gets; },
                                 [&](std::string& s) {
                                     ++releases;
                                     s = "released";
                                 });
    std::string* first = pool.Get();
    EXPECT_EQ(pool.countAll(), 1);
    EXPECT_EQ(pool.countActive(), 1);
    EXPECT_EQ(pool.countInactive(), 0);
    std::string* second = pool.Get();
    EXPECT_NE(first, second);

    pool.Release(first);
    EXPECT_EQ(pool.countActive(), 1);
    EXPECT_EQ(pool.countInactive(), 1);
    EXPECT_EQ(*first, "released");
    EXPECT_EQ(pool.Get(), first) << "reused, not made";
    EXPECT_EQ(pool.countAll(), 2);
    EXPECT_EQ(gets, 3);
    EXPECT_EQ(releases, 1);
}

TEST_F(PoolTest, AnObjectAlreadyInThePoolIsNotTakenTwice) {
    std::vector<std::string> errors;
    Debug::OnLogMessage().Subscribe([&](const std::string& message, LogType type) {
        if (type == LogType::Error) errors.push_back(message);
    });
    ObjectPool<int> pool;
    int* a = pool.Get();
    int* b = pool.Get();
    pool.Release(a);
    pool.Release(b);
    pool.Release(b);  // the top of the stack again
    pool.Release(a);  // deeper in the stack
    EXPECT_EQ(errors, std::vector<std::string>(
                          2, "Internal error. Trying to destroy object that is already released to pool."));
    EXPECT_EQ(pool.countInactive(), 2);
    int* x = pool.Get();
    int* y = pool.Get();
    EXPECT_NE(x, y) << "each caller gets its own object";
}

TEST_F(PoolTest, OnlyObjectsThePoolMadeAreTaken) {
    std::vector<std::string> errors;
    Debug::OnLogMessage().Subscribe([&](const std::string& message, LogType type) {
        if (type == LogType::Error) errors.push_back(message);
    });
    int releases = 0;
    ObjectPool<std::string> pool(nullptr, [&](std::string& s) {
        ++releases;
        s.clear();
    });
    ObjectPool<std::string> otherPool;
    std::string foreign = "mine";
    const struct {
        const char* name;
        std::string* element;
    } cases[] = {{"null", nullptr}, {"not from a pool", &foreign}, {"from another pool", otherPool.Get()}};
    for (const auto& c : cases) {
        errors.clear();
        pool.Release(c.element);
        EXPECT_EQ(errors,
                  std::vector<std::string>{"Internal error. Trying to release an object that this pool did not make."})
            << c.name;
        EXPECT_EQ(pool.countInactive(), 0) << c.name;
    }
    EXPECT_EQ(releases, 0);
    EXPECT_EQ(foreign, "mine");
    EXPECT_NE(pool.Get(), nullptr) << "a made object, not a refused one";
}

TEST_F(PoolTest, ListsComeBackEmptyWithTheirCapacity) {
    std::vector<int>* list = ListPool<int>::Get();
    list->assign(12, 7);
    const size_t capacity = list->capacity();
    ListPool<int>::Release(list);
    std::vector<int>* again = ListPool<int>::Get();
    EXPECT_EQ(again, list);
    EXPECT_TRUE(again->empty());
    EXPECT_EQ(again->capacity(), capacity);
    std::vector<int>* other = ListPool<int>::Get();
    EXPECT_NE(other, again) << "a second list while the first is out";
    ListPool<int>::Release(other);
    ListPool<int>::Release(again);
}

}  // namespace
