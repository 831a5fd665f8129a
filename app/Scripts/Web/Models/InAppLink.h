// One web entry point of the app (a list of them is the JSON text Basics::InAppLinks).
#pragma once

#include <string>
#include <string_view>

// The entry kinds; only the names travel, in InAppLink::Code.
enum class InAppLinkType {
    Mall = 0,
    Vote = 1,
    NearBy = 2,
    News = 3,
    OwnerCert = 5,
    CarForum = 6,  // argument: the model's CatalogId
    ShareVote = 7,
    MapLocation = 9,
    Posts = 10,
};

// The name carried in InAppLink::Code.
std::string_view InAppLinkTypeName(InAppLinkType type);

struct InAppLink {
    std::string Name;
    std::string Code;  // an InAppLinkType name
    std::string Url;
    std::string Auth;  // "None": no client id; "Required": refused while logged out; else the client id when logged in
    bool Available = false;
    bool IsPortrait = false;
    bool UseAppTopBar = false;

    template <class M>
    void Map(M& m) {
        m("Name", Name);
        m("Code", Code);
        m("Url", Url);
        m("Auth", Auth);
        m("Available", Available);
        m("IsPortrait", IsPortrait);
        m("UseAppTopBar", UseAppTopBar);
    }
};
