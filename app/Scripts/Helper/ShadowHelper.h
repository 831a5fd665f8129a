// The shadow service: body and tyre contact shadows through the wheel model.
#pragma once


class ShadowHelper {
public:
    ShadowHelper() = delete;

    static void Prepare();
    static void Init();
    static void Clear();
};
