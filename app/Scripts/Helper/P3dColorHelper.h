// The free-hand paint of the loaded car, as far as the car teardown needs it.
#pragma once

class P3dColorHelper {
public:
    P3dColorHelper() = delete;

    // The free-hand paint keeps what it shows.
    static void Clear() {}
    // For a current plan never saved to the server, deletes the paint textures cached for it. Reads
    // PlanHelper::Info, so it runs before PlanHelper::UnLoad.
    static void UnLoad();
};
