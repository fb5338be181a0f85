/*
 * Tests the small UI helpers: fit scales and image size, opacity, translated text, the dialog
 * animation, the pressed-button effect, the hold listener and the safe-area padding. Where a test
 * needs frames, input or assets, a PanelRig supplies them; the others make a bare World or none.
 * The animated tests act, let the host run for a set time and then read the state, so their
 * durations must stay in step with those of the animations. The dialog and button tests set the
 * time scale to 0, which shows that the effects run on unscaled time.
 */
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "engine/i18n/Localization.h"
#include "engine/input/InputSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "game/core/ColorExtension.h"
#include "game/core/StringExtension.h"
#include "game/core/Utils.h"
#include "game/ui/DialogTranslateAnim.h"
#include "game/ui/EffectButton.h"
#include "game/ui/OnPointerListener.h"
#include "game/ui/SafeAreaPadding.h"
#include "support/LogCapture.h"

namespace {
using engine::Vec2;
using uitest::PanelRig;

// Builds the least object these tests need, a RectTransform of a known size. A null parent puts it
// at the root of the world.
engine::RectTransform* Rect(engine::World& w, engine::GameObject* parent, const char* name,
                            Vec2 size) {
    auto* rt = w.CreateObject(name, parent)->AddComponent<engine::RectTransform>();
    rt->SetSizeDelta(size);
    return rt;
}

struct FitCase {
    const char* what;
    Vec2 parent, child;
    FitType type;
    float scale;
};

TEST(Utils, FitScaleContainsOrCoversTheParent) {
    // The scale is one of the two ratios of parent to child: the larger for Cover, the smaller for
    // Contain. For 1080 x 1920 over 200 x 100 they are 5.4 and 19.2, so Cover gives 19.2 and
    // Contain 5.4. A child of zero width has no ratio, and a type that is neither gives none to
    // choose; both fall back to 1.
    const std::vector<FitCase> cases = {
        {"same ratio, contain", {1000, 2000}, {500, 1000}, FitType::Contain, 2},
        {"same ratio, cover", {1000, 2000}, {500, 1000}, FitType::Cover, 2},
        {"wider parent, cover by width", {2000, 1000}, {100, 100}, FitType::Cover, 20},
        {"wider parent, contain by height", {2000, 1000}, {100, 100}, FitType::Contain, 10},
        {"taller parent, cover by height", {1080, 1920}, {200, 100}, FitType::Cover, 19.2f},
        {"taller parent, contain by width", {1080, 1920}, {200, 100}, FitType::Contain, 5.4f},
        {"unknown type", {1080, 1920}, {200, 100}, FitType(0), 1},
        {"child without area", {1080, 1920}, {0, 100}, FitType::Cover, 1},
    };
    LogCapture log;  // the case without area says so
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World w;
        auto* parent = Rect(w, nullptr, "parent", c.parent);
        auto* child = Rect(w, parent->gameObject(), "child", c.child);
        // With the scale counted in, the child would be three times as large and each ratio a
        // third of the expected one.
        child->transform().SetLocalScale({3, 3, 1});  // ignored: sizes before scale
        EXPECT_FLOAT_EQ(Utils::GetFitScale(*child, c.type), c.scale);
    }
}

TEST(Utils, SetupImageSizeGivesNativeSizeThenFits) {
    PanelRig rig;  // its resource root holds UI/pic, 200 x 100
    auto* parent = Rect(rig.world(), rig.basic, "parent", {1000, 1000});
    auto* img =
        rig.world().CreateObject("pic", parent->gameObject())->AddComponent<engine::Image>();
    img->SetSprite("UI/pic");
    Utils::SetupImageSize(*img, FitType::Cover);
    Vec2 native = img->nativeSize();
    // Guards the division below: a picture that failed to load could leave a height of 0.
    ASSERT_GT(native.y, 0);
    EXPECT_EQ(img->rectTransform().size(), native);
    // For 200 x 100 the ratios are 5 by width and 10 by height; Cover takes the 10. The fit goes
    // into the scale and leaves the size native.
    float s = 1000 / native.y;  // the picture is wider than the parent: cover by height
    EXPECT_FLOAT_EQ(img->transform().localScale().x, s);
    EXPECT_FLOAT_EQ(img->transform().localScale().z, 1);
}

TEST(ColorExtension, SetOpacityKeepsTheColour) {
    engine::World w;
    auto* img = w.CreateObject("i")->AddComponent<engine::Image>();
    img->color = {0.2f, 0.4f, 0.6f, 1};
    ColorExtension::SetOpacity(*img, 0.25f);
    EXPECT_EQ(img->color, (engine::Color{0.2f, 0.4f, 0.6f, 0.25f}));
}

TEST(StringExtension, TranslationFallsBackToTheNameOrTheGivenText) {
    uitest::TempDir dir;
    auto& loc = engine::Localization::Instance();
    // The lambda offers zh_CN, hence the Chinese text expected for ui/ok. The language file lies
    // in a temporary directory, away from the assets.
    loc.Configure({TRAPWISE_ASSETS_DIR "/Localization", dir.str() + "/language.json",
                   [] { return std::vector<std::string>{"zh_CN"}; }});
    loc.SetToken("n", "3");
    EXPECT_EQ(StringExtension::Translation("ui/ok"), "确定");
    EXPECT_EQ(StringExtension::Translation("no/such/phrase"), "no/such/phrase");
    // Tokens are filled in the given text too, so {n} becomes 3; a false third argument leaves the
    // braces as they are.
    EXPECT_EQ(StringExtension::Translation("no/such/phrase", "level {n}"), "level 3");
    EXPECT_EQ(StringExtension::Translation("no/such/phrase", "level {n}", false), "level {n}");
    // Localization is one shared instance, so the token and the settings are taken back before
    // another test can meet them.
    loc.ClearTokens();
    loc.Configure({});
}

// A dialog of the probe assets (mask bottom-left, content top-right) pushed
// onto the stack, with game time stopped as under the pause dialog.
class DialogRig : public PanelRig {
  public:
    DialogRig() {
        world().time().SetTimeScale(0);
        manager->Push(UIPanelName::Pause, nullptr, {});
        obj = manager->TopPanel().panel->gameObject();
        anim = obj->GetComponent<DialogTranslateAnim>();
        // The rest values must be read before a test calls PlayForward, which sets the mask to 0
        // and lifts the content; the later checks compare with them.
        restAlpha = anim->maskImage->color.a;
        rest = anim->moveContent->anchoredPosition();
    }
    float MaskAlpha() { return anim->maskImage->color.a; }
    Vec2 Content() { return anim->moveContent->anchoredPosition(); }

    engine::GameObject* obj = nullptr;
    DialogTranslateAnim* anim = nullptr;
    float restAlpha = 0;
    Vec2 rest;
};

TEST(DialogTranslateAnim, SlidesInAndFadesOutWhileGameTimeIsStopped) {
    DialogRig t;
    float height = t.manager->SizeDelta().y;
    ASSERT_EQ(height, 1920);
    bool arrived = false;
    t.anim->PlayForward(0, [&] { arrived = true; });
    // The starting pose is set within the call, before a frame runs, so the dialog can't flash at
    // its resting place. The content starts one canvas height, 1920, above it.
    EXPECT_EQ(t.MaskAlpha(), 0);
    EXPECT_EQ(t.Content(), (t.rest + Vec2{0, height}));

    t.host.Frames(2);  // no wait: both are on their way at once
    EXPECT_GT(t.MaskAlpha(), 0);
    EXPECT_LT(t.Content().y, t.rest.y + height);
    t.host.Seconds(0.7);
    EXPECT_TRUE(arrived);
    EXPECT_FLOAT_EQ(t.MaskAlpha(), t.restAlpha);
    EXPECT_EQ(t.Content(), t.rest);
    EXPECT_EQ(t.world().time().time(), 0);  // all on unscaled time

    bool gone = false;
    t.anim->PlayBackwards([&] { gone = true; });
    int taps = 0;
    auto* button = t.world().Find("UIRoot/Canvas/BasicContent/ProbeDialog/Content");
    button->GetComponent<engine::Button>()->onClick.AddListener([&] { ++taps; });
    // No frame has run since PlayBackwards, so the call itself has to shut out input, not the fade
    // that follows.
    t.driver.Click(*button);  // a second tap on close must not pop twice
    EXPECT_EQ(taps, 0);
    t.host.Seconds(0.3);
    EXPECT_TRUE(gone);
    EXPECT_EQ(engine::CanvasGroup::EffectiveAlpha(*t.obj), 0);
    EXPECT_EQ(t.Content(), t.rest);  // the content does not move out
}

TEST(DialogTranslateAnim, WaitsForTheDelayBeforeMoving) {
    DialogRig t;
    t.anim->PlayForward(0.5f, nullptr);
    t.host.Seconds(0.4);
    EXPECT_EQ(t.MaskAlpha(), 0);
    EXPECT_EQ(t.Content(), (t.rest + Vec2{0, 1920}));
    // That makes 1.1 s in all, or 0.6 s after the delay, by which time the slide must be over.
    t.host.Seconds(0.7);
    EXPECT_EQ(t.Content(), t.rest);
}

TEST(EffectButton, ShrinksWhenPressedAndSpringsBack) {
    PanelRig t;
    t.world().time().SetTimeScale(0);
    auto* obj = Rect(t.world(), t.basic, "bt", {200, 200})->gameObject();
    obj->AddComponent<engine::Image>();
    auto* button = obj->AddComponent<EffectButton>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    t.host.Frame();

    ASSERT_TRUE(t.driver.Press(*obj));
    t.host.Seconds(0.2);
    EXPECT_FLOAT_EQ(obj->transform().localScale().x, 0.9f);
    t.driver.Release(*obj);
    t.host.Seconds(0.85);
    EXPECT_NEAR(obj->transform().localScale().x, 1, 1e-4);
    EXPECT_EQ(clicks, 1);  // still a button

    // Counted after the spring back has had its time, as a baseline: the press must add exactly
    // one tween to it.
    auto& tweens = t.world().System<engine::TweenSystem>();
    const size_t idle = tweens.ActiveCount();
    t.driver.Press(*obj);
    t.host.Frame();
    ASSERT_EQ(tweens.ActiveCount(), idle + 1) << "the press shrinks the button";
    t.world().Destroy(obj);  // its tweens go with it, unfinished
    t.host.Frame();
    EXPECT_EQ(tweens.ActiveCount(), idle);
    // Runs on past the 0.2 s that the shrink was given above, so a tween still holding the
    // destroyed button would have its chance to touch it.
    t.host.Seconds(0.3);
}

TEST(OnPointerListener, HoldCallsItsStepCallbackOncePerFixedStep) {
    PanelRig t;
    auto* obj = Rect(t.world(), t.basic, "btLeft", {200, 200})->gameObject();
    obj->AddComponent<engine::Image>();
    auto* listener = obj->AddComponent<OnPointerListener>();
    int down = 0, up = 0, steps = 0;
    listener->onPointerDown.AddListener([&] { ++down; });
    listener->onPointerUp.AddListener([&] { ++up; });
    listener->onPointerDownFixedUpdate.AddListener([&] { ++steps; });
    t.host.Frame();

    Vec2 at;
    ASSERT_TRUE(t.driver.ScreenCenter(*obj, at));
    auto& input = t.world().System<engine::InputSystem>();
    input.PointerDown(1, at);
    // Read straight after the press with no frame between, so the difference counts just the steps
    // taken while the pointer is down.
    uint64_t before = t.world().time().fixedStepCount();
    t.host.Seconds(1.0);
    uint64_t held = t.world().time().fixedStepCount() - before;
    input.PointerUp(1, at);
    // These frames come after held was taken: a listener that went on stepping after the release
    // would make steps exceed it.
    t.host.Frames(3);
    EXPECT_EQ(down, 1);
    EXPECT_EQ(up, 1);
    // Keeps the equality below from passing on an empty run, where both counts would be 0.
    EXPECT_GE(held, 49u);
    EXPECT_EQ(uint64_t(steps), held);
    EXPECT_FALSE(listener->isDown());
}

// One screen and the offsets expected of a stretched bar. offsetMin is the inset of the lower left
// corner, offsetMax that of the upper right, where negative means inwards.
struct SafeCase {
    const char* what;
    engine::Rect safe;  // pixels, origin bottom-left, of a 1080 x 1920 screen
    bool top, bottom;
    Vec2 offsetMin, offsetMax;
};

TEST(SafeAreaPadding, PullsTheEdgesInFromUnsafeBorders) {
    // In the last case the safe area ends at x = 30 + 1000 = 1030 and y = 60 + 1800 = 1860, so the
    // upper right corner moves by 1030 - 1080 = -50 and 1860 - 1920 = -60.
    const std::vector<SafeCase> cases = {
        {"no unsafe border", {0, 0, 1080, 1920}, true, true, {0, 0}, {0, 0}},
        {"notch, top padded", {0, 0, 1080, 1820}, true, false, {0, 0}, {0, -100}},
        {"notch, only bottom asked", {0, 0, 1080, 1820}, false, true, {0, 0}, {0, 0}},
        {"all four borders", {30, 60, 1000, 1800}, true, true, {30, 60}, {-50, -60}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::World w;
        auto& ui = w.System<engine::UiSystem>();
        // Screen and safe area come before the component: no frame runs in this test, so the
        // padding has to be right as soon as the component wakes.
        ui.SetScreenSize({1080, 1920});
        ui.SetSafeArea(c.safe);
        engine::GameObject* obj = w.CreateObject("Bar");
        auto* rt = obj->AddComponent<engine::RectTransform>();
        rt->StretchToParent();
        {
            // The inner block matters: the hold ends with it and lets the component wake, before
            // the offsets are read.
            engine::World::AwakeHold hold(w);  // fields first, as a prefab sets them
            auto* pad = obj->AddComponent<SafeAreaPadding>();
            pad->top = c.top;
            pad->bottom = c.bottom;
        }
        EXPECT_EQ(rt->offsetMin(), c.offsetMin);
        EXPECT_EQ(rt->offsetMax(), c.offsetMax);
    }
}

}  // namespace
