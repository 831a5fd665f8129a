// A script of steps for a whole session run against the live app (quillane --script FILE), one
// step a line; "#" at the start of a line or after a blank starts a comment:
//
//   until-view ProtocolView 10               # up to 10 s of the app's clock for that top view
//   tap UICanvas/Views/ProtocolView/Protocol/Confirm
//   type 13900001111                         # into the text field that has the focus
//   type-code server.log                     # the verification code the devserver printed last there
//   key Escape
//   wait 0.5
//   expect-view HomeView
//   screenshot home.png
//   expect-stored webconfig
//   dump-tree scene.json
//   open-plan 我的蓝车                        # the signed-in user's plan of that name, into the car
//   tap-at 0.5 0.6                           # pointer steps at fractions of the frame, from its top left
//   drag 0.5 0.6 0.8 0.6 1                   # from, to, over seconds
//   pinch 0.5 0.5 2 1                        # two fingers spread to twice their distance over a second
//   scroll 0.5 0.5 -3                        # three wheel notches towards the user
//
// Parsing checks every line before anything runs; ScriptRunner carries the steps out.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"

namespace program {

enum class ScriptVerb {
    Tap,
    Type,
    TypeCode,
    Key,
    Wait,
    UntilView,
    ExpectView,
    Screenshot,
    ExpectStored,
    DumpTree,
    OpenPlan,
    TapAt,
    Drag,
    Pinch,
    Scroll,
    Quality
};

struct ScriptStep {
    int line = 0;
    std::string text;  // the step as written, without its comment
    ScriptVerb verb = ScriptVerb::Wait;
    std::string argument;  // object path, text, view name, file, stored name or plan name
    engine::Key key = engine::Key::None;
    bool control = false;  // the key is pressed while the left Control key is held
    double seconds = 0;
    // Pointer steps: points as fractions of the frame (0..1, x from the left, y from the top).
    engine::Vector2 at, to;  // to: where a drag ends
    double factor = 0;       // a pinch's final finger distance over its first
    long notches = 0;        // wheel notches, above 0 away from the user
};

struct Script {
    std::vector<ScriptStep> steps;
    // The first malformed line: its number and what is wrong; 0 and empty when every line reads.
    int errorLine = 0;
    std::string error;

    bool Readable() const { return error.empty(); }
    // Whether a step needs drawn frames (a screenshot).
    bool Draws() const;

    static Script Parse(std::string_view text);
};

}  // namespace program
