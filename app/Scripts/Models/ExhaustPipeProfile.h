// The setting asset "ExhaustPipeProfile.asset" of an exhaust kit bundle: the section variants, the
// allowed combinations and their sounds.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class ExhaustPipeValve : int { None = 0, Open = 1, Close = 2 };

// What a sound or a play-from point plays; flags. The member names are localisation keys
// ("CS/ExhaustPipeView/" + name).
enum class ExhaustPipeAudioLabel : int {
    无 = 0,
    启动 = 1,
    空档 = 2,
    加速2D = 4,
    减速2D = 8,
    加速3D = 16,
    驶过3D = 32,
    静态 = 64,
    动态 = 128,
    静态车内 = 256,
    动态车内 = 512,
};

// The member's name; empty for a value that is no single member.
std::string_view LabelName(ExhaustPipeAudioLabel label);

// A play-from point of a sound: start time in seconds.
struct ExhaustPipeAudioClip {
    ExhaustPipeAudioLabel Label = ExhaustPipeAudioLabel::无;
    float Time = 0;

    template <class M>
    void Map(M& m) {
        m("Label", Label);
        m("Time", Time);
    }
};

struct ExhaustPipeAudio {
    // The kit's detail entry of this name holds the sound file's address.
    std::string Name;
    // Engine sound style.
    std::string Engine;
    ExhaustPipeValve ValveStatus = ExhaustPipeValve::None;
    ExhaustPipeAudioLabel Label = ExhaustPipeAudioLabel::无;
    std::vector<ExhaustPipeAudioClip> Clips;

    template <class M>
    void Map(M& m) {
        m("Name", Name);
        m("Engine", Engine);
        m("ValveStatus", ValveStatus);
        m("Label", Label);
        m("Clips", Clips);
    }
};

// The variants of each section, by code: the names of their templates in the kit bundle.
struct ExhaustPipeSection {
    std::vector<std::string> Headers;
    std::vector<std::string> Fronts;
    std::vector<std::string> Middles;
    std::vector<std::string> Tails;

    template <class M>
    void Map(M& m) {
        m("Headers", Headers);
        m("Fronts", Fronts);
        m("Middles", Middles);
        m("Tails", Tails);
    }
};

// An allowed combination of section variants with its sounds.
struct ExhaustPipeGroup {
    bool WithValve = false;
    std::string Header;
    std::string Front;
    std::string Middle;
    std::string Tail;
    std::vector<ExhaustPipeAudio> Audios;

    // All four codes equal, compared ordinally.
    bool Matches(std::string_view header, std::string_view front, std::string_view middle,
                 std::string_view tail) const {
        return Header == header && Front == front && Middle == middle && Tail == tail;
    }

    template <class M>
    void Map(M& m) {
        m("WithValve", WithValve);
        m("Header", Header);
        m("Front", Front);
        m("Middle", Middle);
        m("Tail", Tail);
        m("Audios", Audios);
    }
};

struct ExhaustPipeProfile {
    // Engine sound styles offered.
    std::vector<std::string> Engines;
    ExhaustPipeSection Sections;
    std::vector<ExhaustPipeGroup> Groups;

    template <class M>
    void Map(M& m) {
        m("Engines", Engines);
        m("Sections", Sections);
        m("Groups", Groups);
    }
};
