#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PlatformFixture.h"
#include "game/platform/DesktopHostPlugin.h"

using Corvane::Common::Platforms::DesktopHostPlugin;
namespace fs = std::filesystem;

namespace {

// The desktop host with its opener replaced by one that keeps the links.
class DesktopHostPluginTest : public PlatformFixture {
  protected:
    std::vector<std::string> opened;
    bool openerFails = false;
    // The link is recorded even when the opener is told to fail, so a recorded link means that it
    // was passed on, not that it opened.
    DesktopHostPlugin desktop{[this](const std::string& url, std::string& error) {
        opened.push_back(url);
        if (openerFails) error = "no browser here";
        return !openerFails;
    }};

    // The file a file:// link points at.
    static fs::path FileOf(const std::string& url) {
        EXPECT_TRUE(url.starts_with("file:///")) << url;
        return fs::path(PercentDecoded(url.substr(7)));
    }
};

TEST_F(DesktopHostPluginTest, TheShippedPagesOpenFromTheAssetsFolder) {
    for (const char* page : {"html/privacy.html", "html/terms.html"}) {
        opened.clear();
        desktop.StartWebViewActivity("Title", page);
        ASSERT_EQ(opened.size(), 1u) << page;
        // Both sides are made canonical so that links or ".." in the assets path do not matter.
        // The call throws if the file is missing, so the page must also exist.
        EXPECT_EQ(fs::canonical(FileOf(opened[0])),
                  fs::canonical(fs::path(TRAPWISE_ASSETS_DIR) / page));
    }
}

TEST_F(DesktopHostPluginTest, APageOutsideTheAssetsFolderOrNotAPageIsRefused) {
    const char* paths[] = {
        "../CMakeLists.txt",          "html/../../CMakeLists.txt", "/etc/passwd",
        "/etc/hostname.html",         "html/missing.html",         "https://example.com/x.html",
        "UIPanel/Config/Splash.json", "html\\privacy.html",        "",
    };
    // The log is cleared for each path, so each refusal must leave its own single line. The list
    // of opened links is not cleared, so the one check after the loop covers all the paths.
    for (const char* path : paths) {
        log.lines.clear();
        desktop.StartWebViewActivity("Title", path);
        EXPECT_EQ(log.Count("nothing opened"), 1) << path;
    }
    EXPECT_TRUE(opened.empty());
}

TEST_F(DesktopHostPluginTest, ALinkInsideTheAssetsFolderThatLeadsOutIsRefused) {
    const fs::path root =
        fs::temp_directory_path() / ("trapwise-pages-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "assets" / "html");
    std::ofstream(root / "secret.html") << "outside";
    std::ofstream(root / "assets" / "html" / "inside.html") << "inside";
    // The path "html/out.html" looks as if it stays inside the assets folder, and only following
    // the link shows that it ends at "secret.html" outside.
    fs::create_symlink(root / "secret.html", root / "assets" / "html" / "out.html");
    engine::Resources::SetRoot((root / "assets").string());

    desktop.StartWebViewActivity("Title", "html/out.html");
    EXPECT_TRUE(opened.empty());
    // An ordinary page in the same folder does open, so the refusal above is due to the link and
    // not to the temporary root.
    desktop.StartWebViewActivity("Title", "html/inside.html");
    EXPECT_EQ(opened.size(), 1u);

    // The resource root is shared by the whole process, so it is put back for later tests. The
    // checks above use EXPECT, which lets a failed one still reach this line.
    engine::Resources::SetRoot(TRAPWISE_ASSETS_DIR);
    fs::remove_all(root);
}

TEST_F(DesktopHostPluginTest, OnlyEncodedLinksOfTheKnownKindsAreOpened) {
    struct Case {
        const char* url;
        bool opens;
    };
    // A scheme matches in either case, as "HTTP" shows. Spaces and line breaks pass only when
    // encoded: "%20" and "%0A" are accepted, while a raw space, newline or quote is refused.
    const Case cases[] = {
        {"mailto:a@b.example?subject=F%20P%0A1.0(1)", true},
        {"https://example.com/a?b=c", true},
        {"HTTP://example.com/", true},
        {"file:///tmp/x.html", true},
        {"javascript:alert(1)", false},
        {"sms:123", false},
        {"steam://run/1", false},
        {"mailto:a@b.example?subject=two words", false},
        {"mailto:a@b.example?subject=x\n", false},
        {"https://example.com/\"quoted\"", false},
        {"no scheme", false},
        {"", false},
    };
    for (const Case& c : cases) {
        opened.clear();
        desktop.OpenURL(c.url);
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.url;
    }
}

TEST_F(DesktopHostPluginTest, MailAndStoreLinksAreBuiltOnlyFromCheckedNames) {
    desktop.SendEmail("help@studio.example");
    desktop.SendEmail("help@studio.example?bcc=x@y.example");
    desktop.StartAppDetail("com.corvane.trapwise", "com.android.vending");
    desktop.StartAppDetail("com.x&id=evil", "com.android.vending");
    desktop.StartAppDetail("com.android.vending");
    // Five calls leave two links. The address with a "?" and the package name with an "&" would
    // add parameters of their own to the link, and the call without a store package opens nothing.
    // Comparing the whole list also checks that nothing else was opened.
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "mailto:help@studio.example",
                          "https://play.google.com/store/apps/details?id=com.corvane.trapwise"}));
}

TEST_F(DesktopHostPluginTest, AnOpenerThatFailsLeavesOneLineWithItsReason) {
    openerFails = true;
    desktop.OpenURL("https://example.com/");
    EXPECT_EQ(log.Count("no browser here"), 1);
}

}  // namespace
