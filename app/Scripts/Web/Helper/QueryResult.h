// The reply envelope of every server call. With Encrypt set the data travels in SaltData as Base64
// text of its XXTEA-enciphered JSON, and Data is not read.
#pragma once

#include <string>

template <class T>
struct QueryResult {
    // 0 success; above 0 an error; -10000 aborted on the client; any other negative value: the
    // session is not (or no longer) valid.
    int Code = 0;
    std::string Tips;
    bool Encrypt = false;
    T Data{};
    std::string SaltData;

    template <class M>
    void Map(M& m) {
        m("Code", Code);
        m("Tips", Tips);
        m("Encrypt", Encrypt);
        m("Data", Data);
        m("SaltData", SaltData);
    }
};
