#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "../services/RemoteConfigTestServer.h"
#include "BootedGameRig.h"

namespace {

using Names = std::vector<UIPanelName>;
using Server = RemoteConfigTestServer;

const char* kDocument = R"({"minAvailableVersionCode": 0, "interstitialAdOffsetTime": 40,
                            "showInterstitialAd": true, "showInterstitialCountReallyShow": 0})";

// With a remote configuration set, the splash waits for it: each failed fetch
// shows the network dialog, each retry fetches once more, and the first
// success lets the start-up go on to the level list.
TEST(NetworkRetryFlow, TwoFailedFetchesThenASuccessReachTheLevelList) {
    Server server({Server::Close(), Server::Status(503), Server::Ok(kDocument)});
    ASSERT_TRUE(server.running());
    BootedGameRig g;
    g.UseRemote(server.Url());
    g.Boot();
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        ASSERT_TRUE(g.Until([&] { return g.Stack().back() == UIPanelName::NetworkError; }));
        EXPECT_EQ(g.Stack(), (Names{UIPanelName::Splash, UIPanelName::NetworkError}));
        EXPECT_EQ(server.requests(), attempt);
        g.host.Seconds(0.7);
        ASSERT_TRUE(g.Tap("UIPanel_NetworkError/Content/btRetry"));
        ASSERT_TRUE(g.Until([&] { return g.Stack().back() != UIPanelName::NetworkError; }, 1));
    }
    ASSERT_TRUE(g.Until([&] { return g.Stack() == Names{UIPanelName::LevelList}; }));
    EXPECT_EQ(server.requests(), 3);
    EXPECT_EQ(g.Pages(), (std::vector<std::string>{"进入闪屏页", "进入网络错误页面",
                                                   "进入网络错误页面", "进入关卡列表页面"}));
    EXPECT_TRUE(g.ButtonTaps().empty()) << "retry reports nothing";
    g.host.Seconds(0.1);
    g.Pump();
    EXPECT_FALSE(g.network->PendingLoads().empty()) << "the ads were not started";
}

// A player with no network stays on the splash under the network dialog; the
// analytics still start at 100 ms, so the pages service B was told about
// before it started reach its file, next to service A's.
TEST(NetworkRetryFlow, AFetchThatFailsStillStartsBothAnalyticsServices) {
    Server server({Server::Close()});
    ASSERT_TRUE(server.running());
    BootedGameRig g;
    Analytics::InstallDesktop(g.data.str());
    g.UseRemote(server.Url());
    g.Boot();
    ASSERT_TRUE(g.Until([&] { return g.Stack().back() == UIPanelName::NetworkError; }));

    const std::filesystem::path dir = std::filesystem::path(g.data.str()) / "analytics";
    std::vector<std::string> callsB;
    std::vector<std::string> pagesB;
    std::ifstream inB(dir / "service-b.jsonl");
    for (std::string line; std::getline(inB, line);) {
        auto j = nlohmann::json::parse(line);
        callsB.push_back(j["call"]);
        if (j["call"] == "onPageStart") pagesB.push_back(j["page"]);
    }
    ASSERT_FALSE(callsB.empty()) << "service B wrote nothing";
    EXPECT_EQ(callsB.front(), "start");
    EXPECT_EQ(pagesB, (std::vector<std::string>{"闪屏页", "网络错误页面"}));
    std::ifstream inA(dir / "service-a.jsonl");
    EXPECT_TRUE(inA.good() && inA.peek() != std::ifstream::traits_type::eof());
}

}  // namespace
