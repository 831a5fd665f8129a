// The decals of the loaded car: the plan's decal records and their projected decals.
#pragma once

#include <memory>
#include <vector>

#include "Configs/DecalConfig.h"
#include "Helper/Decal.h"
#include "Web/Models/CarDecal.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class DecalHelper {
public:
    DecalHelper() = delete;

    using DecalList = std::shared_ptr<std::vector<std::shared_ptr<Configs::DecalConfig>>>;

    // The plan's decal records (the very list of the plan), in layer order; none before the decals
    // are initialised.
    static DecalList Decals;
    // Two slots per record: slot 2i the decal of record i, slot 2i+1 its twin or nothing.
    static std::vector<engine::Ref<Decal>> DecalBehaviours;

    // Creates "decals" under CarHelper::CarBody.
    static void Prepare();
    // Takes the plan's decal records as the decal list; a record whose decal the catalogue does not
    // hold is reported.
    static engine::Routine Init();
    // Destroys every decal object, releases the records' pictures (marking them unloaded) and
    // empties the decal list, which is the plan's.
    static void Clear();
    // Clear, when there is a decal list.
    static void UnLoad();
    // Copies each record's decal pose from the scene: world position, forward direction and the
    // Euler z angle of slot 2i. Nothing without a decal list.
    static void UpdateDecalConfig();
    // The first decal of that id among the generic content's decal categories, in list order; none
    // when there is none.
    static const Models::CarDecal* GetDecalById(int decalId);

private:
    static const bool resetRegistered;
};
