// The tyre service: forwards to the wheel model of the loaded car.
#pragma once


class TireHelper {
public:
    TireHelper() = delete;

    static void Prepare();
    static void Init();
    static void Clear();
};
