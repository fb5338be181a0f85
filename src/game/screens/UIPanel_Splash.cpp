#include "game/screens/UIPanel_Splash.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "game/ads/AdManager.h"
#include "game/core/Utils.h"
#include "game/screens/FieldRefs.h"
#include "game/screens/SocialSdk.h"
#include "game/services/BuriedPointHelper.h"
#include "game/services/RemoteConfigManager.h"
#include "game/ui/UIPanelHelper.h"

TRAPWISE_REGISTER_COMPONENT(UIPanel_Splash)

void UIPanel_Splash::Init() {
    SetupBgRectSize();
    if (engine::Image* bar = ivProgress.get()) bar->SetFillAmount(0);

    engine::Ref<engine::Image> bar = ivProgress.get();
    engine::Ref<UIPanel_Splash> self = this;
    progress_ = engine::Tween::To<float>(
                    world(), [bar] { return bar ? bar->fillAmount() : 0.0f; },
                    [bar](float v) {
                        if (bar) bar->SetFillAmount(v);
                    },
                    1.0f, kProgressSeconds)
                    .SetEase(engine::Ease::Linear)
                    .SetLink(*this)
                    .OnComplete([self] {
                        if (!self) return;
                        self->_timeFinish = true;
                        self->StartHome();
                    });

    SocialSdk::Init();

    // Analytics start 100 ms after the splash opens, whatever the remote
    // configuration does: a fetch that keeps failing must not hold back what
    // service B was told before it started.
    world().timers().After(
        kInitStepsDelay,
        [self] {
            if (!self) return;
            self->analyticsStarted_ = true;
            BuriedPointHelper::Instance().Init();
            self->InitSteps();
        },
        engine::TimeKind::Unscaled, this);

    // Live remote values must be in before the version gate reads them; with
    // no remote configuration set this answers at once.
    RemoteConfigManager::Instance().Init([self] {
        if (!self) return;
        self->configReady_ = true;
        self->InitSteps();
    });
}

void UIPanel_Splash::SetupBgRectSize() {
    if (engine::Image* bg = ivBg.get()) Utils::SetupImageSize(*bg, FitType::Cover);
}

void UIPanel_Splash::InitSteps() {
    if (!analyticsStarted_ || !configReady_ || gateChecked_) return;
    gateChecked_ = true;
    // A failed gate has pushed the version dialog; the splash stays under it.
    if (!RemoteConfigManager::Instance().CheckVersionAvailable()) return;
    _initFinish = true;
    StartHome();
}

void UIPanel_Splash::StartHome() {
    if (!_timeFinish || !_initFinish) return;
    if (AdManager* ads = AdManager::Instance()) ads->InitManager();
    UIPanelHelper::Instance().PushLevelList(true);
}

bool UIPanel_Splash::Deserialize(engine::FieldReader& reader) {
    return BaseUIPanel::Deserialize(reader) && ReadRef(reader, "ivBg", ivBg) &&
           ReadRef(reader, "ivProgress", ivProgress);
}
