#include <string>
#include <vector>

#include "PanelFixture.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "game/ui/Toast.h"
#include "game/ui/ToastManager.h"
#include "support/LogCapture.h"

namespace {

// The real toast template, under the rig's toast container.
class ToastRig : public uitest::PanelRig {
  public:
    ToastRig() : PanelRig(TRAPWISE_ASSETS_DIR) {
        toastManager = canvas->AddComponent<ToastManager>();
        toastManager->SetToastContent(toasts);
    }
    std::vector<std::string> Alive() {
        std::vector<std::string> out;
        for (auto& child : toasts->children())
            if (!child->destroyRequested())
                out.push_back(child->GetComponent<Toast>()->tvText->text());
        return out;
    }
    ToastManager* toastManager = nullptr;
};

TEST(Toast, TwoToastsHalfASecondApartLiveTogether) {
    ToastRig t;
    t.world().time().SetTimeScale(0);  // they run on unscaled time
    t.toastManager->ShowToast("first");
    t.host.Seconds(0.5);
    t.toastManager->ShowToast("second");
    t.host.Seconds(0.1);
    EXPECT_EQ(t.Alive(), (std::vector<std::string>{"first", "second"}));  // the later on top
    t.host.Seconds(0.85);
    EXPECT_EQ(t.Alive(), (std::vector<std::string>{"first", "second"}));
    t.host.Seconds(0.1);  // 1.55 s after the first
    EXPECT_EQ(t.Alive(), (std::vector<std::string>{"second"}));
    t.host.Seconds(0.5);
    EXPECT_TRUE(t.Alive().empty());
}

TEST(Toast, RisesWaitsAndLeavesUpwards) {
    ToastRig t;
    t.toastManager->ShowToast("hello");
    engine::GameObject* obj = t.toasts->GetChild(0);
    auto* rt = obj->GetComponent<engine::RectTransform>();
    auto* group = obj->GetComponent<engine::CanvasGroup>();
    EXPECT_EQ(rt->anchoredPosition().y, Toast::kEnterY);  // out of sight from the start
    EXPECT_EQ(group->alpha, 0);
    t.host.Seconds(0.3);
    EXPECT_EQ(rt->anchoredPosition().y, 0);  // the template's resting place
    EXPECT_EQ(group->alpha, 1);
    t.host.Seconds(1.1);
    EXPECT_GT(rt->anchoredPosition().y, 0);
    EXPECT_LT(group->alpha, 1);
}

// A screen change can take the container away mid-flight: the toast's tweens
// must end with it rather than run on for a toast that is gone.
TEST(Toast, DestroyedMidFlightLeavesNoTweenRunning) {
    ToastRig t;
    auto& tweens = t.world().System<engine::TweenSystem>();
    const size_t idle = tweens.ActiveCount();
    t.toastManager->ShowToast("gone");
    t.host.Seconds(0.1);
    ASSERT_GT(tweens.ActiveCount(), idle);
    t.world().Destroy(t.toasts->GetChild(0));
    t.host.Frame();
    EXPECT_EQ(tweens.ActiveCount(), idle);
    t.host.Seconds(2);
    EXPECT_EQ(t.toasts->childCount(), 0);
}

TEST(Toast, MissingContainerOrTemplateShowsNothing) {
    ToastRig t;
    LogCapture log;
    t.toastManager->SetToastContent(nullptr);
    t.toastManager->ShowToast("lost");
    EXPECT_EQ(log.Count("no toast container"), 1);
    engine::Resources::SetRoot(TRAPWISE_SOURCE_DIR "/tests/game/ui/assets");
    engine::Resources::ClearCache();
    t.toastManager->SetToastContent(t.toasts);
    t.toastManager->ShowToast("lost");
    EXPECT_EQ(log.Count("加载的资源不存在 Prefabs/Toast"), 1);
    EXPECT_EQ(t.toasts->childCount(), 0);
}

}  // namespace
