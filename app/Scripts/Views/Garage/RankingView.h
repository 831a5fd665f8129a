// The voting ranking of unpublished car models, from the held garage overview: a histogram of the
// leading vote counts, the ranked list with each model's lead over the next place, and a countdown to
// the end of the vote that ticks once a second.
#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "engine/Localization.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/UI/Text.h"
#include "UIExtensions/ViewBehaviour.h"

class RankingView : public ViewBehaviour {
public:
    ENGINE_COMPONENT(RankingView)

    static constexpr int kBars = 9;

    engine::LocalizedString chanNengShiFangLocalized{"CS/RankingView/产能释放倒计时"};
    engine::LocalizedString Top9RankingDisplayLocalized{"CS/RankingView/前9名排行展示"};
    engine::LocalizedString daysLocalized{"CS/RankingView/天"};
    engine::LocalizedString hoursLocalized{"CS/RankingView/时"};
    engine::LocalizedString minutesLocalized{"CS/RankingView/分"};
    engine::LocalizedString secondsLocalized{"CS/RankingView/秒"};
    engine::LocalizedString lingXianXiaYiPaiMingPiaoShuLocalized{"CS/RankingView/领先下一排名票数"};

    // The time left to the end of the vote, counted down a second at a time.
    struct Countdown {
        int days = 0, hours = 0, minutes = 0, seconds = 0;
        // The span from now to end split into its components (none positive for an end in the past).
        static Countdown Between(std::time_t now, std::time_t end);
        // One second less, borrowing from the larger units; false once nothing is left to borrow.
        bool Step();
    };
    // The end text as a local date and time: "yyyy-MM-dd HH:mm:ss", with "/" or "T" as the server
    // writes them, the seconds optional; none when it reads as neither.
    static std::optional<std::time_t> ParseLocalTime(const std::string& text);
    // The bar fills of the counts, the first kBars of them; none when no count is above 0.
    static std::vector<float> Fills(const std::vector<int>& counts);

    void Layout(bool init) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine CountDown(engine::Ref<engine::Text> text, std::string end);
    std::string CountdownText(const Countdown& left) const;
    std::string EndedText() const;

    engine::Ref<engine::RectTransform> topMenLeftJustifyRect;
};
