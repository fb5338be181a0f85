/*
 * Drives the remote configuration manager through real HTTP exchanges with a scripted local server
 * and checks what reaches its four fields, the game log and the faked dialogs. A fetch runs on the
 * service's worker and its answer takes effect only when the world runs a frame; Settle waits for
 * the first and does the second. After a failure a network dialog follows half a second later, and
 * closing it starts the next fetch, so the failure tests go through Settle, Advance and CloseLast
 * in turn. The last test leaves the manager out and calls the fetcher directly.
 */
#include "RemoteConfigFixture.h"

namespace {

using Server = RemoteConfigTestServer;
using RemoteConfigFetchTest = RemoteConfigFixture;

// Three of the four values differ from kInitialValues (120 for 40, false for true, 3 for 0), so
// one comparison tells whether the document was applied.
const char* kDocument = R"({"minAvailableVersionCode": 0, "interstitialAdOffsetTime": 120,
                            "showInterstitialAd": false, "showInterstitialCountReallyShow": 3})";
constexpr RemoteValues kDocumentValues{0, 120, false, 3};

TEST_F(RemoteConfigFetchTest, InitFetchesOverHttpAndReadsTheValuesOnTheMainThread) {
    Server server({Server::Ok(kDocument)});
    ASSERT_TRUE(server.running());
    Use(server.Url());
    int done = 0;
    Config().Init([&] { ++done; });

    // The answer waits for the main thread before anything changes.
    service->WaitIdle();
    EXPECT_EQ(done, 0);
    EXPECT_EQ(RemoteConfigProbe::Get(), kInitialValues);
    world->Frame(0);

    EXPECT_EQ(done, 1);
    EXPECT_EQ(RemoteConfigProbe::Get(), kDocumentValues);
    EXPECT_EQ(server.requests(), 1);
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(log.Count("RemoteConfigManager FetchAndGetValues activate: True"), 1);
    EXPECT_EQ(log.Count("RemoteConfig --> minAvailableVersionCode: 0  interstitialAdOffsetTime: "
                        "120  showInterstitialAd: False  showInterstitialCountReallyShow: 3"),
              1);
}

TEST_F(RemoteConfigFetchTest, TheSameDocumentAgainActivatesNothingNew) {
    Server server({Server::Ok(kDocument), Server::Ok(kDocument)});
    Use(server.Url());
    Config().FetchAndGetValues();
    Settle();
    // The values are the same as before, so this fetch logs "activate: False", yet its stream
    // completes: finding nothing new still counts as success.
    auto again = Config().FetchAndGetValues();
    Settle();
    EXPECT_TRUE(again->done());
    EXPECT_EQ(log.Count("activate: True"), 1);
    EXPECT_EQ(log.Count("activate: False"), 1);
}

TEST_F(RemoteConfigFetchTest, TwoFailedFetchesThenASuccessShowTwoDialogsAndCompleteOnce) {
    // One response per attempt: an error status, a connection closed without an answer, then the
    // document. The callback given to Init may run only after the third.
    Server server({Server::Status(503), Server::Close(), Server::Ok(kDocument)});
    Use(server.Url());
    int done = 0;
    Config().Init([&] { ++done; });

    Settle();
    EXPECT_EQ(
        log.Count("RemoteConfigManager FetchAndGetValues e: the server answered with status 503"),
        1);
    // 0.4 s and 0.1 s together reach the half second. Advance ends 1e-6 s past its target, so
    // rounding cannot leave the clock just short of 0.5.
    Advance(0.4);
    EXPECT_TRUE(dialogs.empty()) << "the dialog waits half a second";
    Advance(0.1);
    ASSERT_EQ(Names(), std::vector<std::string>{"NetworkError"});
    EXPECT_EQ(server.requests(), 1) << "only a close fetches again";

    CloseLast();
    Settle();
    EXPECT_EQ(server.requests(), 2);
    Advance(0.5);
    ASSERT_EQ(Names(), (std::vector<std::string>{"NetworkError", "NetworkError"}));
    EXPECT_EQ(done, 0);
    EXPECT_EQ(RemoteConfigProbe::Get(), kInitialValues) << "failures keep the earlier values";

    CloseLast();
    Settle();
    EXPECT_EQ(server.requests(), 3);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(RemoteConfigProbe::Get(), kDocumentValues);
    // Twice the dialog's delay passes with nothing closed, so a late dialog or a second completion
    // would show up here.
    Advance(1.0);
    EXPECT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(done, 1);
}

TEST_F(RemoteConfigFetchTest, AServerThatNeverAnswersTimesOutAndTheRetryFetchesAgain) {
    Server server({Server::Silent(), Server::Ok(kDocument)});
    // 300 ms replaces the fixture's 5000 ms for both timeouts, which keeps the wait short. The
    // silent server holds its connection until the client gives up and only then accepts the next
    // one.
    Use(server.Url(), 300);
    int done = 0;
    Config().Init([&] { ++done; });

    Settle();
    EXPECT_EQ(log.Count("timed out"), 1);
    Advance(0.5);
    ASSERT_EQ(dialogs.size(), 1u);
    CloseLast();
    Settle();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(RemoteConfigProbe::Get(), kDocumentValues);
}

TEST_F(RemoteConfigFetchTest, AGarbledDocumentFailsTheFetchAndKeepsTheEarlierValues) {
    struct Case {
        const char* body;
        const char* why;
    };
    // All four bodies arrive with status 200, so the failure has to come from reading the document
    // and not from the transport.
    const Case cases[] = {
        {R"({"minAvailableVersionCode": 5,)", "the document is not valid JSON"},
        {"<html>Service Unavailable</html>", "the document is not valid JSON"},
        {R"([{"minAvailableVersionCode": 5}])", "the document is not a JSON object"},
        {"", "the document is not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        Server server({Server::Ok(c.body), Server::Ok(kDocument)});
        Use(server.Url());
        // The fixture lives through all cases, so dialogs, log and fields are put back by hand.
        // Otherwise the document applied at the end of one case would stand as the earlier values
        // of the next.
        dialogs.clear();
        log.lines.clear();
        RemoteConfigProbe::Set(kInitialValues);
        auto stream = Config().FetchAndGetValues();
        Settle();
        EXPECT_EQ(log.Count(c.why), 1);
        EXPECT_EQ(RemoteConfigProbe::Get(), kInitialValues);
        Advance(0.5);
        ASSERT_EQ(dialogs.size(), 1u);
        CloseLast();
        Settle();
        // The stream handed out before the failed attempt is the one the retry completes, so a
        // caller keeps a single handle across failures.
        EXPECT_TRUE(stream->done());
        EXPECT_EQ(RemoteConfigProbe::Get(), kDocumentValues);
    }
}

TEST_F(RemoteConfigFetchTest, ADocumentBeyondTheSizeLimitIsRefused) {
    // Valid JSON of 81,931 bytes (80 * 1024 letters and 11 characters around them), so nothing but
    // its size can get it refused.
    std::string big = R"({"pad": ")" + std::string(80 * 1024, 'x') + R"("})";
    Server server({Server::Ok(big)});
    Use(server.Url());
    Config().FetchAndGetValues();
    Settle();
    EXPECT_EQ(log.Count("larger than"), 1);
    EXPECT_EQ(RemoteConfigProbe::Get(), kInitialValues);
}

TEST_F(RemoteConfigFetchTest, WithoutTheDialogTheFetchIsTriedAgainAnyway) {
    // A dialog that cannot open must not leave the start-up waiting forever.
    Config().SetDialogs({{}, [](std::function<void()>) { return false; }});
    Server server({Server::Status(500), Server::Ok(kDocument)});
    Use(server.Url());
    auto stream = Config().FetchAndGetValues();
    Settle();
    // The half second runs out, the dialog function returns false and the next fetch starts
    // without a close; the Settle after it collects that answer.
    Advance(0.5);
    Settle();
    EXPECT_TRUE(stream->done());
    EXPECT_EQ(server.requests(), 2);
    EXPECT_EQ(log.Count("the network dialog did not open"), 1);
}

TEST_F(RemoteConfigFetchTest, AnAnswerAfterItsWorldIsGoneIsDropped) {
    Server server({Server::Ok(kDocument)});
    Use(server.Url());
    auto stream = Config().FetchAndGetValues();
    world.reset();  // the port closes with the world
    service->WaitIdle();

    // The frame of this new world must not run a hand-over meant for the old one, so the stream
    // stays open and the fields keep their values.
    world = std::make_unique<engine::World>();
    engine::World::SetCurrent(world.get());
    world->Frame(0);
    EXPECT_FALSE(stream->done());
    EXPECT_EQ(RemoteConfigProbe::Get(), kInitialValues);
}

TEST_F(RemoteConfigFetchTest, WithNoServiceInitEndsAtOnceWithTheInitialValues) {
    Config().SetService(nullptr);
    EXPECT_FALSE(Config().Enabled());
    int done = 0;
    Config().Init([&] { ++done; });
    // No Settle comes first: without a service Init runs its callback before it returns.
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Config().FetchAndGetValues()->done());
    EXPECT_EQ(RemoteConfigProbe::Get(), kInitialValues);
    EXPECT_TRUE(Config().CheckVersionAvailable());
    EXPECT_TRUE(dialogs.empty());
}

}  // namespace

namespace {

// A web address may not lead the game to a local file: the redirect is
// refused, and the error says so rather than that a protocol is missing.
TEST(RemoteConfigFetcher, ARedirectToALocalFileIsRefusedInPlainWords) {
    for (const char* target : {"file:///etc/passwd", "ftp://127.0.0.1/config.json"}) {
        SCOPED_TRACE(target);
        RemoteConfigTestServer server({RemoteConfigTestServer::Redirect(target)});
        ASSERT_TRUE(server.running());
        RemoteConfigFetcher::Options options;
        options.url = server.Url();
        std::atomic<bool> cancel{false};
        std::string body, error;
        // Fetch runs on the test's own thread here, so its result, body and error can be read as
        // soon as it returns.
        EXPECT_FALSE(RemoteConfigFetcher::Fetch(options, cancel, body, error));
        EXPECT_EQ(error, "the server redirected to " + std::string(target) +
                             "; the game refused to follow (it follows redirects only to http "
                             "and https addresses)");
        EXPECT_TRUE(body.empty());
    }
}

}  // namespace
