// The sample plans of a content folder, plans/<guid>.json: a plan's list entry (Guid, Type, CarId,
// Name) with its record (Record), given to an account when the account is added.
#pragma once

#include <cstdint>
#include <filesystem>

#include "DevStore.h"

namespace devserver {

// Stores each sample plan as the owner's, under a Guid of its own (the file's Guid ending in the
// owner's id), so a second call adds nothing; the number of plans read.
int AddSamplePlans(DevStore& store, int64_t owner, const std::filesystem::path& content);

// Stores the public plans of a content folder, public-plans/<guid>.json (a plan's list entry with its
// Thumb, StyleSeriesId, StyleCategoryId and Record, its Author's name and Avatar, and the authors in
// LikedBy who like it), each as a public plan of its author's account, which is made for the name
// with a password nobody knows; a second call adds nothing. The number of plans read.
int AddPublicPlans(DevStore& store, const std::filesystem::path& content);

}  // namespace devserver
