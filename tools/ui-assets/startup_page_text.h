// The built-in start-up pictures' sizes and their lines of text, placed where the start-up view's
// controls never come at any window shape: clear of the arrows at the middle of either side and of
// the page dots and "进入" along the bottom. Read by the picture generator and by the test that
// keeps the controls off the text.
#pragma once

#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/UI/Text.h"

namespace startup_pages {

constexpr engine::Color kAccent{1.0f, 0x6A / 255.0f, 0x3D / 255.0f, 1};
constexpr engine::Color kLight{0xF2 / 255.0f, 0xF4 / 255.0f, 0xF7 / 255.0f, 1};
constexpr engine::Color kSecondary{0x9A / 255.0f, 0xA3 / 255.0f, 0xAF / 255.0f, 1};

// A line of text over a picture, in the box [min, max] of it (fractions, y up).
struct Line {
    std::string text;
    int fontSize;
    engine::Color color;
    engine::Vector2 min, max;
    engine::Text::TextAnchor alignment;
};

struct Picture {
    int width, height;
    std::vector<Line> lines;
};

// Page 1: speed lines around an accent ring, the text left of the ring.
inline const Picture kSpeedPage{
    1600,
    900,
    {{"QUILLANE", 36, kAccent, {0.14f, 0.74f}, {0.5f, 0.8f}, engine::Text::TextAnchor::MiddleLeft},
     {"定制你的座驾", 88, kLight, {0.14f, 0.56f}, {0.5f, 0.7f}, engine::Text::TextAnchor::MiddleLeft},
     {"车漆 · 轮毂 · 贴花 · 套件",
      44,
      kSecondary,
      {0.14f, 0.46f},
      {0.5f, 0.54f},
      engine::Text::TextAnchor::MiddleLeft}}};

// Page 2: the wheel at rest, the text under it.
inline const Picture kWheelPage{
    1200,
    900,
    {{"每一处细节，由你决定", 64, kLight, {0.1f, 0.24f}, {0.9f, 0.33f}, engine::Text::TextAnchor::MiddleCenter},
     {"轮毂、轮胎与刹车，随心搭配",
      40,
      kSecondary,
      {0.1f, 0.16f},
      {0.9f, 0.23f},
      engine::Text::TextAnchor::MiddleCenter}}};

}  // namespace startup_pages
