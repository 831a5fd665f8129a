#include "Web/Helper/EventHelper.h"

#include "engine/Engine.h"

using namespace engine;

Event<int, const std::string&> EventHelper::OnErrorEvent;
Event<const std::string&, bool> EventHelper::OnInfoTipsEvent;
Event<const std::string&, const std::shared_ptr<APIRequest>&> EventHelper::OnStartWaitingEvent;
Event<bool, const std::string&> EventHelper::OnEndWaitingEvent;
Event<int, const std::string&> EventHelper::OnUnAuthEvent;

namespace {
[[maybe_unused]] const bool resetRegistered = (Engine::AddResetHook([] {
                                                   EventHelper::OnErrorEvent.Clear();
                                                   EventHelper::OnInfoTipsEvent.Clear();
                                                   EventHelper::OnStartWaitingEvent.Clear();
                                                   EventHelper::OnEndWaitingEvent.Clear();
                                                   EventHelper::OnUnAuthEvent.Clear();
                                               }),
                                               true);
}  // namespace

void EventHelper::ErrorHandle(int code, const std::string& error) { OnErrorEvent.Invoke(code, error); }
void EventHelper::InfoTipsHandle(const std::string& info) { OnInfoTipsEvent.Invoke(info, true); }
void EventHelper::InfoTipsHandleNoAnima(const std::string& info) { OnInfoTipsEvent.Invoke(info, false); }
void EventHelper::StartWaitingHandle(const std::string& tips, const std::shared_ptr<APIRequest>& request) {
    OnStartWaitingEvent.Invoke(tips, request);
}
void EventHelper::EndWaitingHandle(bool error, const std::string& tips) { OnEndWaitingEvent.Invoke(error, tips); }
void EventHelper::UnAuthHandle(int code, const std::string& error) { OnUnAuthEvent.Invoke(code, error); }
