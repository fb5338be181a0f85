/*
 * Follows calls from CorvaneCommon and UrlHelper down to the host plug-in, then checks the string
 * functions that build and judge links. PlatformFixture installs a recording host before each
 * fixture test, so a call made through the facade ends up as a HostPluginCall in host->calls.
 * Tests that loop over a table clear that list before acting and compare it whole, which catches
 * missing and extra calls alike. The UrlEncodingTest cases need neither host nor fixture, since
 * they only turn text into text.
 */
#include <functional>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "PlatformFixture.h"
#include "game/platform/CorvaneCommon.h"
#include "game/platform/UrlEncoding.h"
#include "game/platform/UrlHelper.h"

using Corvane::Common::CorvaneCommon;
using Corvane::Common::Platforms::HostPluginCall;

namespace {

using DeviceServicesTest = PlatformFixture;

TEST_F(DeviceServicesTest, TheFacadeReachesThePlugInWithItsArgumentsInOrder) {
    struct Case {
        std::function<void()> call;
        HostPluginCall expected;
    };
    // The two StartAppDetail rows cover both overloads: the short one must forward a single
    // argument, with nothing filled in for the second. Numbers reach the host as text, so
    // Vibrate(120) is expected as "120".
    const Case cases[] = {
        {[] { CorvaneCommon::StartWebViewActivity("Title", "html/terms.html"); },
         {"startWebViewActivity", {"Title", "html/terms.html"}}},
        {[] { CorvaneCommon::SendEmail("a@b.example"); }, {"sendEmail", {"a@b.example"}}},
        {[] { CorvaneCommon::StartAppDetail("com.example.game", "com.android.vending"); },
         {"startAppDetail", {"com.example.game", "com.android.vending"}}},
        {[] { CorvaneCommon::StartAppDetail("com.android.vending"); },
         {"startAppDetail", {"com.android.vending"}}},
        {[] { CorvaneCommon::Vibrate(120); }, {"vibrate", {"120"}}},
    };
    for (const Case& c : cases) {
        // The rows share one host; without this the second row would find two calls and fail.
        host->Clear();
        c.call();
        EXPECT_EQ(host->calls, std::vector<HostPluginCall>{c.expected}) << c.expected.method;
    }
}

// A host whose every call throws: the game goes on, with one line per call.
class ThrowingHost : public Corvane::Common::Platforms::RecordingHostPlugin {
  public:
    void StartWebViewActivity(const std::string&, const std::string&) override {
        throw std::runtime_error("no page viewer");
    }
    // Throws an int, which a handler for std::exception alone would let through. It carries no
    // message, so the log line expected below has no reason after "failed".
    void OpenURL(const std::string&) override { throw 42; }
};

TEST_F(DeviceServicesTest, AFailingHostStaysInsideTheCall) {
    // Takes the place of the recording host installed by SetUp. The fixture's host pointer still
    // refers to the old one, so this test reads the log instead of host->calls.
    Corvane::Common::Platforms::HostPlugin::Install(std::make_shared<ThrowingHost>());
    EXPECT_NO_THROW(UrlHelper::Privacy());
    EXPECT_NO_THROW(UrlHelper::Email());
    // The text of the exception must appear in the line, and one failed call must not be logged
    // twice.
    EXPECT_EQ(log.Count("startWebViewActivity failed: no page viewer"), 1);
    EXPECT_EQ(log.Count("openURL failed"), 1);
}

TEST_F(DeviceServicesTest, PagesOpenWithTheTitleOfTheLanguageAtTheTap) {
    struct Case {
        const char* language;
        // Holds the UrlHelper function itself, called only after the row's language is set. A
        // title looked up once and kept would fail when the rows move from English to Chinese.
        std::function<void()> tap;
        HostPluginCall expected;
    };
    const Case cases[] = {
        {"en",
         UrlHelper::Privacy,
         {"startWebViewActivity", {"Privacy Policy", "html/privacy.html"}}},
        {"en", UrlHelper::Terms, {"startWebViewActivity", {"Terms of Service", "html/terms.html"}}},
        {"zh-Hans",
         UrlHelper::Privacy,
         {"startWebViewActivity", {"隐私政策", "html/privacy.html"}}},
        {"zh-Hans", UrlHelper::Terms, {"startWebViewActivity", {"用户协议", "html/terms.html"}}},
    };
    for (const Case& c : cases) {
        engine::Localization::Instance().SetLanguage(c.language);
        // Stops here if the language was not taken over, so that a wrong title below can only come
        // from the lookup.
        ASSERT_EQ(engine::Localization::Instance().CurrentLanguage(), c.language);
        host->Clear();
        c.tap();
        EXPECT_EQ(host->calls, std::vector<HostPluginCall>{c.expected}) << c.language;
    }
}

TEST_F(DeviceServicesTest, TheEmailSubjectHasThreeLinesEncodedInsideTheLink) {
    std::string subject = UrlHelper::EmailSubject("F", "P", "1.2", 12, "M", "S");
    // The first line joins two arguments with a space; the next two lines each put their second
    // value in parentheses, so "1.2" and 12 give "1.2(12)".
    EXPECT_EQ(subject, "F P\n1.2(12)\nM(S)");

    std::string url = UrlHelper::EmailUrl("help@studio.example", subject);
    const std::string head = "mailto:help@studio.example?subject=";
    ASSERT_TRUE(url.starts_with(head)) << url;
    // Decoding everything after the head must return the exact subject, which shows that nothing
    // was lost or encoded twice.
    EXPECT_EQ(PercentDecoded(url.substr(head.size())), subject);
    EXPECT_EQ(url.find_first_of(" \n"), std::string::npos) << url;

    // Characters that would end the subject or start another field stay inside it.
    std::string tricky = UrlHelper::EmailSubject("反馈来自", "A&B", "1?0", 3, "M#1", "S=2&cc=x");
    url = UrlHelper::EmailUrl("help@studio.example", tricky);
    // The search starts after the head because the head itself ends in "=", one of the characters
    // looked for.
    EXPECT_EQ(url.find_first_of("&#= ", head.size()), std::string::npos) << url;
    EXPECT_EQ(PercentDecoded(url.substr(head.size())), tricky);
}

TEST_F(DeviceServicesTest, EmailOpensOneMailtoLinkToSupportWithTheBuildsVersion) {
    engine::Localization::Instance().SetLanguage("en");
    UrlHelper::Email();
    // Fatal on purpose: the next line indexes the list, which would be out of range if no call was
    // made.
    ASSERT_EQ(host->calls.size(), 1u);
    const HostPluginCall& call = host->calls[0];
    ASSERT_EQ(call.method, "openURL");
    const std::string head = "mailto:" + std::string(build::kSupportEmail) + "?subject=";
    ASSERT_TRUE(call.args[0].starts_with(head)) << call.args[0];
    std::string subject = PercentDecoded(call.args[0].substr(head.size()));
    // Only the first two lines of the subject are compared in full, from the build constants. The
    // third is checked just for its closing parenthesis.
    std::string expectedStart = "Feedback from " + std::string(build::kProductName) + "\n" +
                                std::string(build::kVersionName) + "(" +
                                std::to_string(build::kVersionCode) + ")\n";
    EXPECT_TRUE(subject.starts_with(expectedStart)) << subject;
    EXPECT_TRUE(subject.ends_with(")")) << subject;
}

TEST_F(DeviceServicesTest, OnlyPlainAddressesMakeAMailtoLink) {
    struct Case {
        const char* address;
        bool valid;
    };
    // The rows accept one "@" with text on both sides, and a domain without a dot, as in "a@b".
    // They refuse spaces, line breaks, "?" and "%", which could add fields to the link, and a
    // domain that starts or ends with a dot.
    const Case cases[] = {
        {"support@trapwise.example", true},
        {"first.last+game@mail.example", true},
        {"a@b", true},
        {"", false},
        {"@b.example", false},
        {"a@", false},
        {"a@b@c.example", false},
        {"a b@c.example", false},
        {"a@c.example?cc=x", false},
        {"a@c.example\nBcc: x", false},
        {"a%0A@c.example", false},
        {"a@.example", false},
        {"a@example.", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UrlEncoding::IsEmailAddress(c.address), c.valid) << c.address;
        // EmailUrl answers a refused address with an empty string, so callers can detect the
        // refusal by that alone. Both functions must agree on every row.
        EXPECT_EQ(UrlHelper::EmailUrl(c.address, "s").empty(), !c.valid) << c.address;
    }
}

TEST(UrlEncodingTest, EncodesEverythingButTheUnreservedBytes) {
    struct Case {
        const char* text;
        // Bytes left as they are in addition to the unreserved ones; "/" here keeps the separators
        // of a path while its spaces become %20.
        const char* keep;
        const char* encoded;
    };
    // Encoding works byte by byte: the one Chinese character is three bytes in UTF-8 and so
    // becomes three escapes.
    const Case cases[] = {
        {"Az09-._~", "", "Az09-._~"},
        {"a b\nc", "", "a%20b%0Ac"},
        {"(1)&?=#%/", "", "%281%29%26%3F%3D%23%25%2F"},
        {"中", "", "%E4%B8%AD"},
        {"/a b/c", "/", "/a%20b/c"},
        {"\x01/", "\x01/", "%01/"},  // a control byte is never kept
    };
    for (const Case& c : cases) EXPECT_EQ(UrlEncoding::Encode(c.text, c.keep), c.encoded) << c.text;
    EXPECT_EQ(UrlEncoding::FileUrl("/opt/my game/html/a.html"),
              "file:///opt/my%20game/html/a.html");
}

// The scheme is the text before the first colon, in lower case. The result is empty when there is
// no colon, nothing before it, a leading digit or a space inside.
TEST(UrlEncodingTest, ReadsTheSchemeOfALink) {
    EXPECT_EQ(UrlEncoding::Scheme("MailTo:a@b"), "mailto");
    EXPECT_EQ(UrlEncoding::Scheme("https://x"), "https");
    EXPECT_EQ(UrlEncoding::Scheme("x-y.z+1:rest"), "x-y.z+1");
    EXPECT_EQ(UrlEncoding::Scheme(":nothing"), "");
    EXPECT_EQ(UrlEncoding::Scheme("1http://x"), "");
    EXPECT_EQ(UrlEncoding::Scheme("no scheme"), "");
    EXPECT_EQ(UrlEncoding::Scheme("a b:c"), "");
}

}  // namespace
