/*
 * Finds the name of an audio label by searching a table of single flags.
 */
#include "Models/ExhaustPipeProfile.h"

#include <utility>

std::string_view LabelName(ExhaustPipeAudioLabel label) {
    using enum ExhaustPipeAudioLabel;
    static constexpr std::pair<ExhaustPipeAudioLabel, std::string_view> kNames[] = {
        {无, "无"},         {启动, "启动"},         {空档, "空档"},         {加速2D, "加速2D"},
        {减速2D, "减速2D"}, {加速3D, "加速3D"},     {驶过3D, "驶过3D"},     {静态, "静态"},
        {动态, "动态"},     {静态车内, "静态车内"}, {动态车内, "动态车内"},
    };
    for (const auto& [member, name] : kNames)
        if (member == label) return name;
    // A combined value such as 3 (启动 with 空档) equals no entry and ends here.
    return {};
}
