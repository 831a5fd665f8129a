// One row of the link-scheme table (the JSON text Basics::URLSchemes): links starting with Alias
// are handled by Scheme.
#pragma once

#include <string>

struct URLScheme {
    std::string Id;  // in-app web schemes: the address replacing the alias part; "miniapp": the account name
    std::string Alias;
    std::string Scheme;  // "quillaneview" or the web view's scheme, "webview", "miniapp"
    int Type = 0;        // mini program type

    template <class M>
    void Map(M& m) {
        m("Id", Id);
        m("Alias", Alias);
        m("Scheme", Scheme);
        m("Type", Type);
    }
};
