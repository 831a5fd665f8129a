/*
 * Tests how asset paths turn into links, either joined to the plain asset address or signed for
 * the cloud address with an expiry and a token. Storage builds the addresses and keys handed to
 * GetUrl, and the static UsePrivateAccess flag takes part in choosing between the two forms. The
 * encoder and the signer are pinned to fixed values, so the signed-link test can call EncodedSign
 * to rebuild the token it expects. ZoneScope changes the time zone of the whole process around
 * each pass of that test.
 */
#include "Helper/AssetAuth.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "Web/Models/Basics.h"
#include "engine/Crypto.h"
#include "support/EngineFixture.h"

using engine::Crypto;

namespace {

class AssetAuthTest : public testing_support::EngineFixture {
protected:
    // The secret is not ASCII, so signatures made with it also depend on the key's exact bytes.
    static Models::Basics Storage(std::string asset, std::string cloud) {
        Models::Basics basics;
        basics.AssetAddress = std::move(asset);
        basics.CloudAddress = std::move(cloud);
        basics.AK = "ak-7Qx";
        basics.SK = "秘钥-sk";
        return basics;
    }
};

// The same time zone for the duration of a scope.
class ZoneScope {
public:
    explicit ZoneScope(const char* zone) {
        // The old value is copied into a string because setenv may invalidate the pointer from
        // getenv. An empty optional means TZ was not set, which differs from set but empty.
        if (const char* old = std::getenv("TZ")) saved_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneScope() {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        // The C library takes up the restored value here, so later local-time calls leave the
        // test's zone.
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

// Expected signatures computed with Python: base64.urlsafe_b64encode(hmac.new(key, text, hashlib.sha1).digest()).
TEST_F(AssetAuthTest, EncodedSignMatchesIndependentHmacSha1) {
    struct Case {
        const char* key;
        const char* text;
        const char* signature;
    };
    // An HMAC-SHA1 digest has 20 bytes, so its Base64 text has 28 characters, the last of them one
    // "=".
    const Case cases[] = {
        {"秘钥-sk", "https://cloud.example.com/cars/a8/body.bundle?e=1767225600", "zGTF0qzhvaYk7efmflc3Z5yssUs="},
        // One second later: another signature, with "-", "_" and the padding in it.
        {"秘钥-sk", "https://cloud.example.com/cars/a8/body.bundle?e=1767225601", "FwSLkUlJ8-YK6im9JYHI_JockDc="},
        // No secret in the configuration: signed with the empty key.
        {"", "https://cloud.example.com/a.png?e=1", "e-2gBP6bq1LX459pYZwgly9YX0c="},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AssetAuth::EncodedSign(Crypto::BytesOf(c.text), c.key), c.signature) << c.text;
}

TEST_F(AssetAuthTest, UrlSafeBase64SwapsPlusAndSlashAndKeepsPadding) {
    // The first row splits 0xfb 0xff into the six-bit values 62, 63 and 60, written "-", "_" and
    // "8"; one "=" fills the group of four.
    const std::pair<std::vector<uint8_t>, const char*> cases[] = {
        {{0xfb, 0xff}, "-_8="},        // standard "+/8="
        {{0xfb, 0xef, 0xff}, "--__"},  // standard "++//"
        {{0xff, 0xfe}, "__4="},        // standard "//4="
        {{0x00}, "AA=="},
        {{}, ""},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(AssetAuth::UrlSafeBase64Encode(bytes), text) << text;
}

TEST_F(AssetAuthTest, UnsignedLinks) {
    struct Case {
        const char* name;
        Models::Basics basics;
        bool privateAccess;
        const char* path;
        const char* link;
    };
    const Case cases[] = {
        {"full link while signing", Storage("https://assets.example.com/", "https://cloud.example.com/"), true,
         "https://other.example.com/x.png", "https://other.example.com/x.png"},
        {"full link of another scheme", Storage("https://assets.example.com/", ""), false, "ftp://a/b", "ftp://a/b"},
        {"no cloud address", Storage("https://assets.example.com/", ""), true, "cars/a8.png",
         "https://assets.example.com/cars/a8.png"},
        {"signing off after a 401", Storage("https://assets.example.com/", "https://cloud.example.com/"), false,
         "cars/a8.png", "https://assets.example.com/cars/a8.png"},
        {"joined without a separator", Storage("https://assets.example.com", ""), true, "cars/a8.png",
         "https://assets.example.comcars/a8.png"},
        {"no addresses at all", Storage("", ""), true, "cars/a8.png", "cars/a8.png"},
    };
    for (const Case& c : cases) {
        // The flag is static and outlives a row, so each row sets it before asking for its link.
        AssetAuth::UsePrivateAccess = c.privateAccess;
        EXPECT_EQ(AssetAuth::GetUrl(c.path, c.basics), c.link) << c.name;
    }
}

TEST_F(AssetAuthTest, SignedLinkCarriesExpiryAnHourAheadAndToken) {
    // Europe/London kept summer time all through 1970, so a clock that goes through local time and
    // the epoch in local time runs an hour behind there in winter and its links expire at once.
    for (const char* zone : {"UTC", "Asia/Shanghai", "Europe/London", "America/New_York"}) {
        ZoneScope scope(zone);
        const Models::Basics basics = Storage("https://assets.example.com/", "https://cloud.example.com/");
        const std::string prefix = "https://cloud.example.com/cars/a8/body.bundle?e=";

        // The system clock itself: time() reads a coarser clock that can lag a second behind it.
        auto unixNow = [] {
            return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now())
                .time_since_epoch()
                .count();
        };
        // The clock is read on both sides of the call, so the expiry may come from any moment
        // between: with 1000 before and 1001 after, 4600 and 4601 both pass.
        int64_t before = unixNow();
        std::string link = AssetAuth::GetUrl("cars/a8/body.bundle", basics);
        int64_t after = unixNow();

        // Both ASSERTs stop the test, since the substr calls below rely on the prefix and the
        // token position.
        ASSERT_EQ(link.rfind(prefix, 0), 0u) << zone << ": " << link;
        size_t tokenAt = link.find("&token=");
        ASSERT_NE(tokenAt, std::string::npos) << link;
        int64_t expiry = std::stoll(link.substr(prefix.size(), tokenAt - prefix.size()));
        EXPECT_GE(expiry, before + 3600) << zone;
        EXPECT_LE(expiry, after + 3600) << zone;

        // The signature covers everything before the token, the e= query included, so an altered
        // expiry no longer matches it.
        const std::string signedPart = link.substr(0, tokenAt);
        EXPECT_EQ(link.substr(tokenAt),
                  "&token=ak-7Qx:" + AssetAuth::EncodedSign(Crypto::BytesOf(signedPart), basics.SK))
            << zone;
        EXPECT_EQ(link.find(basics.SK), std::string::npos) << "the secret never appears in a link";
    }
}

TEST_F(AssetAuthTest, SignedLinkWithoutAccessKeyHasEmptyFirstHalf) {
    Models::Basics basics = Storage("", "https://cloud.example.com/");
    basics.AK.clear();
    std::string link = AssetAuth::GetUrl("a.png", basics);
    size_t tokenAt = link.find("&token=");
    ASSERT_NE(tokenAt, std::string::npos) << link;
    // The eight characters compared end with the colon, which stays even when no key stands before
    // it.
    EXPECT_EQ(link.substr(tokenAt, 8), "&token=:");
}

}  // namespace
