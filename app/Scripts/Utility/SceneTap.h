// A tap on the 3D scene: a release of the primary pointer, not over the UI, after a press that did not
// start on the UI and did not drag. Ask every frame.
#pragma once

class SceneTap {
public:
    bool Tapped();

private:
    bool pressOnUI_ = false;
};
