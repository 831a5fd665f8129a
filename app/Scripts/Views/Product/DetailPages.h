// What the product card and the full-screen gallery share about a product's detail pages: which
// entries are paged, and the page dots under the pager.
#pragma once

#include <vector>

#include "Web/Models/Detail.h"
#include "engine/SceneObject.h"
#include "engine/UI/Image.h"

namespace DetailPages {

constexpr int kText = 1, kPicture = 2, kVideoFile = 3, kLink = 4, kVideoStream = 6;
constexpr float kDotSpacing = 36;

bool IsVideo(const Models::Detail& detail);
// The entries of types 1, 2, 3 and 6, in order.
std::vector<Models::Detail> Paged(const std::vector<Models::Detail>& details);

// Destroys the old dots; with two pages or more, one dot a page cloned from the template, 36 apart
// and centred on it.
void MakeDots(std::vector<engine::Ref<engine::Image>>& dots, engine::SceneObject* dotTemplate, int pages);
// Dims the lit dot and lights dot index; lit becomes index. Nothing without dots.
void LightDot(const std::vector<engine::Ref<engine::Image>>& dots, int& lit, int index);

}  // namespace DetailPages
