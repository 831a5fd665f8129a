/*
 * Draws the ranking screen once in Start from the garage overview, then leaves a coroutine ticking
 * the countdown. The end text is parsed to a time, split into days to seconds, and reduced by one
 * second per tick until nothing can be borrowed. Bars are scaled against the highest vote count,
 * and rows are cloned from a template and placed by hand. Thumbnails are loaded under the name of
 * the screen's object, which is also the group released when the screen is destroyed.
 */
#include "Views/Garage/RankingView.h"

#include <algorithm>
#include <cstdio>

#include "engine/Template.h"
#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "engine/UI/RawImage.h"
#include "Helper/GarageHelper.h"
#include "Helper/WebTextureHelper.h"
#include "UIExtensions/UIManager.h"

using namespace engine;

ENGINE_REGISTER_COMPONENT(RankingView)

namespace {
constexpr int kDay = 24 * 3600;
}  // namespace

RankingView::Countdown RankingView::Countdown::Between(std::time_t now, std::time_t end) {
    // Each unit takes the remainder of the next larger one: 93784 seconds give 1 day, 2 hours, 3
    // minutes and 4 seconds. Division truncates toward zero, so a past end gives zero or negative
    // parts, -90 seconds becoming -1 minute and -30 seconds, which CountDown detects by sign.
    const auto span = static_cast<long long>(std::difftime(end, now));
    return {static_cast<int>(span / kDay), static_cast<int>(span % kDay / 3600), static_cast<int>(span % 3600 / 60),
            static_cast<int>(span % 60)};
}

bool RankingView::Countdown::Step() {
    // While seconds remain no borrowing is needed; a count of 1 becomes 0 and still returns true,
    // so zero is shown for one tick.
    if (--seconds >= 0) return true;
    if (minutes > 0) {
        --minutes;
    } else if (hours > 0) {
        // The smaller units are refilled when a larger one is broken: 1 hour, 0 minutes, 0 seconds
        // becomes 0 hours, 59 minutes, 59 seconds.
        --hours;
        minutes = 59;
    } else if (days > 0) {
        --days;
        hours = 23;
        minutes = 59;
    } else {
        // Seconds is left at -1 here, so the caller must stop stepping after false.
        return false;
    }
    seconds = 59;
    return true;
}

std::optional<std::time_t> RankingView::ParseLocalTime(const std::string& text) {
    std::tm local{};
    char dateSeparator = 0, timeSeparator = 0;
    // The second date separator is read but not stored, and suppressed fields are not counted by
    // sscanf. A text with seconds therefore gives 8 and one without gives 7, as in
    // "2024-05-06T07:08", where tm_sec keeps its initial 0.
    int read = std::sscanf(text.c_str(), "%d%c%d%*c%d%c%d:%d:%d", &local.tm_year, &dateSeparator, &local.tm_mon,
                           &local.tm_mday, &timeSeparator, &local.tm_hour, &local.tm_min, &local.tm_sec);
    if (read < 7 || (dateSeparator != '-' && dateSeparator != '/') || (timeSeparator != ' ' && timeSeparator != 'T'))
        return std::nullopt;
    // std::tm counts years from 1900 and months from 0, so 2024-05 becomes 124 and 4.
    local.tm_year -= 1900;
    local.tm_mon -= 1;
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    local.tm_isdst = -1;
    const std::time_t time = std::mktime(&local);
    if (time == static_cast<std::time_t>(-1)) return std::nullopt;
    return time;
}

std::vector<float> RankingView::Fills(const std::vector<int>& counts) {
    // The maximum covers the whole list, not just the counts that get a bar. Counts 50, 25 and 10
    // give fills 1, 0.5 and 0.2. Returning early for a maximum of 0 also avoids dividing by it.
    const int highest = counts.empty() ? 0 : *std::max_element(counts.begin(), counts.end());
    if (highest <= 0) return {};
    std::vector<float> fills;
    for (size_t i = 0; i < counts.size() && i < kBars; ++i)
        fills.push_back(static_cast<float>(counts[i]) / static_cast<float>(highest));
    return fills;
}

void RankingView::Start() {
    topMenLeftJustifyRect = GetTransform()->Find<RectTransform>("TopMenu/LeftJustify");
    GetTransform()->Find<Button>("TopMenu/LeftJustify/Return")->onClick.Subscribe([this] { Return(); });
    Transform* page = GetTransform()->Find<Transform>("VoteRankPage");
    const auto& overview = GarageHelper::GarageOverview();
    const Models::VotingRanking* ranking = overview && overview->VotingRanking ? &*overview->VotingRanking : nullptr;
    // The end text is passed by value because the coroutine goes on after Start has returned; an
    // empty text leads straight to the ended display.
    StartCoroutine(CountDown(page->Find<Text>("CountDown"), ranking ? ranking->countdown : std::string()));

    // Without a ranking or without votes every bar stays empty.
    const std::vector<float> fills = Fills(ranking ? ranking->counts : std::vector<int>{});
    Transform* bars = page->Find<Transform>("Histogram/Content");
    for (int i = 0; i < bars->ChildCount(); ++i) {
        auto* bar = bars->GetChild(i)->GetSceneObject()->Get<Image>();
        if (!bar) continue;
        if (fills.empty())
            bar->fillAmount = 0;
        else if (i < static_cast<int>(fills.size()))
            bar->fillAmount = fills[static_cast<size_t>(i)];
    }
    page->Find<Text>("Histogram/Other/Text")->text = Top9RankingDisplayLocalized.Text();

    // The countdown, bars and caption are already set at this point; only the list needs a
    // ranking.
    if (!ranking) return;
    SceneObject* rowTemplate = page->Find<SceneObject>("Scroll View/Viewport/Content/Template");
    auto* rowRect = rowTemplate->GetTransform()->Find<RectTransform>("");
    const float pitch = rowRect->SizeDelta().y;
    auto* content = rowTemplate->GetTransform()->Parent()->Find<RectTransform>("");
    // The rows are positioned by hand, so the scroll content must be given the height of all of
    // them.
    content->SetSizeDelta({content->SizeDelta().x, pitch * static_cast<float>(ranking->rankings.size())});
    for (size_t i = 0; i < ranking->rankings.size(); ++i) {
        const Models::CarRanking& entry = ranking->rankings[i];
        SceneObject* row = Instantiate(rowTemplate, rowTemplate->GetTransform()->Parent());
        row->SetActive(true);
        // Each row lies one template height below the previous: with a pitch of 100 and the
        // template at y 0, the third row is at -200. The displayed rank is simply the position in
        // the list, so the order of the data matters.
        row->GetTransform()->Find<RectTransform>("")->SetAnchoredPosition(
            {rowRect->AnchoredPosition().x, rowRect->AnchoredPosition().y - pitch * static_cast<float>(i)});
        row->GetTransform()->Find<Text>("Ranking")->text = std::to_string(i + 1);
        row->GetTransform()->Find<Text>("Name")->text = entry.name;
        row->GetTransform()->Find<Text>("Leading")->text =
            lingXianXiaYiPaiMingPiaoShuLocalized.Text() + std::to_string(entry.leading);
        WebTextureHelper::Load(entry.thumb, GetSceneObject()->Name(), row->GetTransform()->Find<RawImage>("Thumb"),
                               nullptr, nullptr);
    }
}

std::string RankingView::CountdownText(const Countdown& left) const {
    return chanNengShiFangLocalized.Text() + " " + std::to_string(left.days) + daysLocalized.Text() + " " +
           std::to_string(left.hours) + hoursLocalized.Text() + " " + std::to_string(left.minutes) +
           minutesLocalized.Text() + " " + std::to_string(left.seconds) + secondsLocalized.Text() + " ";
}

std::string RankingView::EndedText() const {
    return chanNengShiFangLocalized.Text() + " 0" + daysLocalized.Text() + " 0" + hoursLocalized.Text() + " 0" +
           minutesLocalized.Text() + " 0" + secondsLocalized.Text();
}

Routine RankingView::CountDown(Ref<Text> text, std::string end) {
    const std::optional<std::time_t> endTime = ParseLocalTime(end);
    // An unreadable end gets -1 seconds, which fails the test below and goes directly to the ended
    // text. The clock is read only here; later values come from stepping.
    Countdown left = endTime ? Countdown::Between(std::time(nullptr), *endTime) : Countdown{0, 0, 0, -1};
    if (left.seconds >= 0 && left.minutes >= 0 && left.hours >= 0 && left.days >= 0) {
        text->text = CountdownText(left);
        for (;;) {
            co_await WaitSeconds{1};
            // The label can be gone after the wait, so it is checked before it is written, and
            // again after the loop.
            if (!text || !left.Step()) break;
            text->text = CountdownText(left);
        }
    }
    if (text) text->text = EndedText();
}

void RankingView::OnDestroy() { WebTextureHelper::DestroyByGroup(GetSceneObject()->Name()); }

void RankingView::Layout(bool) {
    auto* left = GetTransform()->Find<RectTransform>("TopMenu/LeftJustify");
    left->SetOffsetMin({static_cast<float>(UIManager::Padding().left), 0});
}
