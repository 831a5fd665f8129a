/*
 * Raises events through EventHelper's static functions and checks what their subscribers receive.
 * In the first test each handler turns its arguments into a line of text and appends it to one
 * shared list, so a single comparison covers the arguments, the routing and the order. The second
 * test raises before anyone subscribes and then uses Engine::Reset() to drop a live subscriber.
 * The events are static and the handlers capture test locals by reference, so a handler must not
 * be called after its test body has returned.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "support/EngineFixture.h"
#include "Web/Helper/APIRequest.h"
#include "Web/Helper/EventHelper.h"

using namespace engine;

namespace {

class EventHelperTest : public testing_support::EngineFixture {};

TEST_F(EventHelperTest, EachRaiseReachesItsEventWithItsArguments) {
    std::vector<std::string> seen;
    EventHelper::OnErrorEvent.Subscribe(
        [&](int code, const std::string& e) { seen.push_back("error " + std::to_string(code) + " " + e); });
    EventHelper::OnInfoTipsEvent.Subscribe(
        [&](const std::string& i, bool anima) { seen.push_back("info " + i + (anima ? " anima" : "")); });
    EventHelper::OnStartWaitingEvent.Subscribe([&](const std::string& t, const std::shared_ptr<APIRequest>& r) {
        seen.push_back("start " + t + (r ? " request" : ""));
    });
    EventHelper::OnEndWaitingEvent.Subscribe(
        [&](bool error, const std::string& t) { seen.push_back(std::string("end ") + (error ? "error " : "") + t); });
    EventHelper::OnUnAuthEvent.Subscribe(
        [&](int code, const std::string& e) { seen.push_back("unauth " + std::to_string(code) + " " + e); });

    EventHelper::ErrorHandle(-1, "坏了");
    // The two info calls differ in the flag the subscriber gets: InfoTipsHandle passes true, which
    // adds " anima" to the line, and InfoTipsHandleNoAnima passes false.
    EventHelper::InfoTipsHandle("好了");
    EventHelper::InfoTipsHandleNoAnima("权限");
    // Without a request the handler receives a null pointer, hence no " request" suffix on this
    // line.
    EventHelper::StartWaitingHandle("保存中");
    EventHelper::StartWaitingHandle("上传中", std::make_shared<APIRequest>());
    EventHelper::EndWaitingHandle(true, "失败");
    EventHelper::UnAuthHandle(-5, "登录过期");
    EXPECT_EQ(seen, (std::vector<std::string>{"error -1 坏了", "info 好了 anima", "info 权限", "start 保存中",
                                              "start 上传中 request", "end error 失败", "unauth -5 登录过期"}));
}

TEST_F(EventHelperTest, RaisingWithoutSubscribersDoesNothingAndResetDropsSubscribers) {
    EventHelper::ErrorHandle(1, "x");
    EventHelper::InfoTipsHandle("x");
    EventHelper::StartWaitingHandle("x");
    EventHelper::EndWaitingHandle(false, "");
    EventHelper::UnAuthHandle(-5, "x");
    std::vector<std::string> seen;
    EventHelper::OnErrorEvent.Subscribe([&](int, const std::string& e) { seen.push_back("error " + e); });
    EventHelper::OnInfoTipsEvent.Subscribe([&](const std::string& i, bool) { seen.push_back("info " + i); });
    EventHelper::OnStartWaitingEvent.Subscribe(
        [&](const std::string& t, const std::shared_ptr<APIRequest>&) { seen.push_back("start " + t); });
    EventHelper::OnEndWaitingEvent.Subscribe([&](bool, const std::string& t) { seen.push_back("end " + t); });
    EventHelper::OnUnAuthEvent.Subscribe([&](int, const std::string& e) { seen.push_back("unauth " + e); });
    // The list is checked after a frame has run, so a delivery put off until then would show up
    // too.
    Frames(1);
    EXPECT_TRUE(seen.empty()) << "nothing raised before was kept for later subscribers";
    EventHelper::ErrorHandle(2, "y");
    EXPECT_EQ(seen, std::vector<std::string>{"error y"});

    int calls = 0;
    EventHelper::OnUnAuthEvent.Subscribe([&](int, const std::string&) { ++calls; });
    Engine::Reset();
    EventHelper::UnAuthHandle(-5, "x");
    EXPECT_EQ(calls, 0);
}

}  // namespace
