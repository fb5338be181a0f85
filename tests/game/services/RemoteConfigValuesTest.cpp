/*
 * Feeds documents from local files to the manager and checks how each value is converted, what
 * happens at one that cannot be read, and how the version gate uses the minimum. FileWith writes a
 * document and returns its file URL, Use installs a service over it, and a fetch started by Init
 * takes effect in Settle. The copy goes in a fixed order, minimum version, offset time, show flag,
 * count, so an unreadable value leaves the fields before it updated and the others as they were.
 */
#include "BuildSettings.h"
#include "RemoteConfigFixture.h"

namespace {

using RemoteConfigValuesTest = RemoteConfigFixture;

// Before each fetch: values that no document or default holds.
constexpr RemoteValues kEarlier{7, 9, false, 11};

struct ValuesCase {
    const char* name;
    const char* document;
    RemoteValues after;
    const char* garbledKey;  // named in the one warning; null when every read works
};

TEST_F(RemoteConfigValuesTest, ValuesAreReadByTypeAndAGarbledOneStopsTheCopy) {
    // Keys left out take the defaults 1, 40, true and 0. 4294967336 is 2^32 + 40, so its low 32
    // bits give 40; 18446744073709551615 is 2^64 - 1, whose low 32 bits are all set and read as
    // -1. With "soon" as the offset, 3 is copied first, then the copy stops, and 9, false and 11
    // remain from kEarlier although the document holds true and 2 for the last two.
    const ValuesCase cases[] = {
        {"all four",
         R"({"minAvailableVersionCode": 2, "interstitialAdOffsetTime": 60,
             "showInterstitialAd": true, "showInterstitialCountReallyShow": 4})",
         {2, 60, true, 4},
         nullptr},
        {"missing keys take the registered defaults", "{}", {1, 40, true, 0}, nullptr},
        {"unknown keys are ignored",
         R"({"other": "x", "showInterstitialAd": false})",
         {1, 40, false, 0},
         nullptr},
        {"beyond 32 bits keeps the low bits",
         R"({"interstitialAdOffsetTime": 4294967336, "minAvailableVersionCode": -1,
             "showInterstitialCountReallyShow": 18446744073709551615})",
         {-1, 40, true, -1},
         nullptr},
        {"a whole number written with a point",
         R"({"interstitialAdOffsetTime": 60.0})",
         {1, 60, true, 0},
         nullptr},
        {"text for an integer",
         R"({"minAvailableVersionCode": 3, "interstitialAdOffsetTime": "soon",
             "showInterstitialAd": true, "showInterstitialCountReallyShow": 2})",
         {3, 9, false, 11},
         "interstitialAdOffsetTime"},
        {"a fraction for an integer", R"({"minAvailableVersionCode": 1.5})", kEarlier,
         "minAvailableVersionCode"},
        {"a number for a boolean",
         R"({"minAvailableVersionCode": 3, "showInterstitialAd": 1})",
         {3, 40, false, 11},
         "showInterstitialAd"},
        {"null for the last",
         R"({"showInterstitialCountReallyShow": null})",
         {1, 40, true, 11},
         "showInterstitialCountReallyShow"},
    };
    for (const ValuesCase& c : cases) {
        SCOPED_TRACE(c.name);
        Use(FileWith(c.document));
        log.lines.clear();
        RemoteConfigProbe::Set(kEarlier);
        int done = 0;
        Config().Init([&] { ++done; });
        Settle();

        EXPECT_EQ(done, 1) << "a value that cannot be read still ends the fetch";
        EXPECT_EQ(RemoteConfigProbe::Get(), c.after);
        EXPECT_EQ(log.Count("远程配置json解析失败"), c.garbledKey ? 1 : 0);
        // The count above proves a single warning; this one proves that it names the key where the
        // copy stopped.
        if (c.garbledKey) {
            EXPECT_EQ(log.Count("远程配置json解析失败 \"" + std::string(c.garbledKey) + "\""), 1);
        }
        EXPECT_TRUE(dialogs.empty());
    }
}

TEST_F(RemoteConfigValuesTest, AMissingFileFailsTheFetchLikeTheNetwork) {
    // The suffix gives a file URL whose path does not exist, so the address is accepted and the
    // read itself fails.
    Use(FileWith("{}") + ".missing");
    auto stream = Config().FetchAndGetValues();
    Settle();
    Advance(0.5);
    EXPECT_FALSE(stream->done());
    EXPECT_EQ(Names(), std::vector<std::string>{"NetworkError"});
}

TEST_F(RemoteConfigValuesTest, TheVersionGateLetsThroughTheMinimumAndAbove) {
    struct Case {
        int minimum;
        bool available;
    };
    const Case cases[] = {
        {build::kVersionCode + 1, false},
        {build::kVersionCode, true},
        {build::kVersionCode - 1, true},
        {0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.minimum);
        Use(FileWith(R"({"minAvailableVersionCode": )" + std::to_string(c.minimum) + "}"));
        dialogs.clear();
        log.lines.clear();
        bool gate = true;
        // The gate is asked inside the callback, when the fetched minimum is already in its field.
        // Asked before Settle, it would still judge by the previous minimum.
        Config().Init([&] { gate = Config().CheckVersionAvailable(); });
        Settle();
        EXPECT_EQ(gate, c.available);
        EXPECT_EQ(Names(), c.available ? std::vector<std::string>{}
                                       : std::vector<std::string>{"VersionTip"});
        EXPECT_EQ(log.Count("当前版本不可用"), c.available ? 0 : 1);
    }
}

TEST_F(RemoteConfigValuesTest, WithTheInitialValuesEveryVersionPasses) {
    RemoteConfigProbe::Set(kInitialValues);
    EXPECT_TRUE(Config().CheckVersionAvailable());
    EXPECT_TRUE(dialogs.empty());
}

}  // namespace
