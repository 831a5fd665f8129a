// One rolling notice of the home views (a list of them is the JSON text Basics::TopNotices).
// Empty version bounds and lists leave the notice open on that side.
#pragma once

#include <string>
#include <vector>

struct NoticeItem {
    std::string Id;  // decimal number as text; read marks are kept per id
    std::string Content;
    std::string Action;      // caption of the button
    std::string Url;         // opened in the system browser by the button; empty: no button
    std::string MinVersion;  // inclusive
    std::string MaxVersion;  // inclusive
    int DisplayMode = 0;     // 1 every time; 2 until shown once; other values never
    std::vector<std::string> Platforms;
    std::vector<std::string> Langs;
    std::vector<std::string> Channels;
    std::vector<std::string> Devices;  // carried, not evaluated

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Content", Content);
        m("Action", Action);
        m("Url", Url);
        m("MinVersion", MinVersion);
        m("MaxVersion", MaxVersion);
        m("DisplayMode", DisplayMode);
        m("Platforms", Platforms);
        m("Langs", Langs);
        m("Channels", Channels);
        m("Devices", Devices);
    }
};
