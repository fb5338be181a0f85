/*
 * Connects debug buttons and toggles straight to the managers they act on. Managers are looked up
 * again at each click rather than kept, so an absent one turns the action into nothing. The bulb
 * count is drawn once in Init and then by a subscription held while the panel is enabled, which
 * means the add and use buttons need not touch the label. The ad unit text is rebuilt on each
 * enable.
 */
#include "game/screens/UIPanel_Test.h"

#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "engine/store/DataDir.h"
#include "engine/store/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ads/sim/AdOverlaySystem.h"
#include "game/core/TestManager.h"
#include "game/platform/FileOffer.h"
#include "game/player/PlayerManager.h"
#include "game/screens/FieldRefs.h"
#include "game/services/Analytics.h"
#include "game/ui/UIPanelManager.h"

TRAPWISE_REGISTER_COMPONENT(UIPanel_Test)

namespace {
// A button the prefab left empty is skipped; otherwise the function is moved into its listener.
void OnClick(const engine::Ref<engine::Button>& bt, std::function<void()> fn) {
    if (engine::Button* b = bt.get()) b->onClick.AddListener(std::move(fn));
}
void AddLight(int32_t n) {
    if (PlayerManager* player = PlayerManager::Instance()) player->AddLight(n);
}
void UseLight(int32_t n) {
    // Too few bulbs: nothing happens.
    if (PlayerManager* player = PlayerManager::Instance()) player->UseLight(n);
}
}  // namespace

void UIPanel_Test::Init() {
    OnClick(btClose, [] {
        if (UIPanelManager* manager = UIPanelManager::Instance()) manager->Pop({});
    });
    OnClick(btClearAll, [this] { ClickClearAll(); });
    OnClick(btAddLight1, [] { AddLight(1); });
    OnClick(btAddLight10, [] { AddLight(10); });
    OnClick(btUseLight1, [] { UseLight(1); });
    OnClick(btUseLight10, [] { UseLight(10); });
    // Only the browser keeps its files where nobody can reach them.
    if (engine::Button* b = btDownloadAnalytics.get())
        b->gameObject()->SetActive(FileOffer::Available());
    OnClick(btDownloadAnalytics, [] { ClickDownloadAnalytics(); });
    TestManager* test = TestManager::Instance();
    if (engine::Toggle* t = toggleUnlockAllLevel.get())
        t->onValueChanged.AddListener([](bool on) {
            // Written directly into TestManager and not saved here.
            if (TestManager* m = TestManager::Instance()) m->unlockLevel = on;
        });
    if (engine::Toggle* t = toggleBlockAd.get())
        t->onValueChanged.AddListener([](bool on) {
            if (TestManager* m = TestManager::Instance()) m->blockAd = on;
        });
    // The toggles take their state from TestManager after the listeners are added; if SetIsOn
    // raises the event, the listener just writes the same value back. Without a TestManager both
    // show off.
    if (engine::Toggle* t = toggleUnlockAllLevel.get()) t->SetIsOn(test && test->unlockLevel);
    if (engine::Toggle* t = toggleBlockAd.get()) t->SetIsOn(test && test->blockAd);
    PlayerManager* player = PlayerManager::Instance();
    // The subscription covers later changes only, so the starting count is drawn here, as 0 when
    // there is no PlayerManager.
    OnLightValueChangedHandler(player ? player->light() : 0);
}

void UIPanel_Test::OnEnable() {
    // Runs only on enable, so a unit shown while the panel is open appears the next time it is
    // enabled.
    ShowAdUnits();
    if (PlayerManager* player = PlayerManager::Instance())
        subscription_ = player->onLightValueChanged.Subscribe(
            [this](int32_t value) { OnLightValueChangedHandler(value); });
}

void UIPanel_Test::OnDisable() {
    // The listener captures a bare this, so it must be removed here with the id kept from
    // OnEnable.
    if (PlayerManager* player = PlayerManager::Instance())
        player->onLightValueChanged.Unsubscribe(subscription_);
    subscription_ = 0;
}

void UIPanel_Test::OnLightValueChangedHandler(int32_t value) {
    // The label is fixed Chinese text for "bulbs", not run through translation; a value of 12
    // gives "灯泡：12".
    if (engine::Text* tv = tvLight.get()) tv->SetText("灯泡：" + std::to_string(value));
}

void UIPanel_Test::ShowAdUnits() {
    engine::Text* tv = tvAdUnits.get();
    if (!tv) return;
    // Null when the world has no such system; every format then shows a dash.
    const auto* overlays = world().FindSystem<AdOverlaySystem>();
    static constexpr const char* kFormats[] = {"Banner", "Interstitial", "Rewarded"};
    std::string text;
    // The index pairs each name with the entry of shownUnits at the same position, so both must
    // keep the same order. If only entry 1 holds "abc", the text is "Banner: -", "Interstitial:
    // abc" and "Rewarded: -" on three lines.
    for (size_t i = 0; i < std::size(kFormats); ++i) {
        const std::string* unit = overlays ? &overlays->shownUnits()[i] : nullptr;
        text += std::string(i ? "\n" : "") + kFormats[i] + ": " +
                (unit && !unit->empty() ? *unit : std::string("-"));
    }
    tv->SetText(text);
}

void UIPanel_Test::ClickClearAll() {
    // The store must be emptied before InitManager runs below, or the wallet would read its old
    // values again.
    engine::PlayerPrefs::DeleteAll();
    engine::PlayerPrefs::Save();
    // Only the wallet reloads; the other managers keep what they hold until
    // the next start.
    if (PlayerManager* player = PlayerManager::Instance()) player->InitManager();
}

void UIPanel_Test::ClickDownloadAnalytics() {
    const auto files = Analytics::Files(engine::DataDir::Get());
    // Only a warning: the loop below then has nothing to go through.
    if (files.empty()) engine::Log::Warning("UIPanel_Test: no analytics lines to download yet");
    for (const auto& file : files) {
        // Binary mode keeps line endings untouched, so the bytes offered and the size logged match
        // the file.
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        std::string why;
        // A file that could not be opened has its fail bit set without end of file and lands here.
        // An empty file opens normally and is offered with 0 bytes. A failure is logged and the
        // loop goes on to the next file.
        if (!in.good() && !in.eof())
            engine::Log::Error("UIPanel_Test: could not read '" + file.string() + "'");
        else if (!FileOffer::Offer(file.filename().string(), bytes, why))
            engine::Log::Error("UIPanel_Test: could not offer '" + file.string() + "': " + why);
        else
            engine::Log::Info("UIPanel_Test: offered '" + file.string() + "' (" +
                              std::to_string(bytes.size()) + " bytes)");
    }
}

bool UIPanel_Test::Deserialize(engine::FieldReader& reader) {
    // The order of reads matters only on failure: the first one that fails rejects the panel and
    // skips the rest.
    return BaseUIPanel::Deserialize(reader) && ReadRef(reader, "btClose", btClose) &&
           ReadRef(reader, "btClearAll", btClearAll) && ReadRef(reader, "tvLight", tvLight) &&
           ReadRef(reader, "btAddLight1", btAddLight1) &&
           ReadRef(reader, "btAddLight10", btAddLight10) &&
           ReadRef(reader, "btUseLight1", btUseLight1) &&
           ReadRef(reader, "btUseLight10", btUseLight10) &&
           ReadRef(reader, "btDownloadAnalytics", btDownloadAnalytics) &&
           ReadRef(reader, "toggleUnlockAllLevel", toggleUnlockAllLevel) &&
           ReadRef(reader, "toggleBlockAd", toggleBlockAd) &&
           ReadRef(reader, "tvAdUnits", tvAdUnits);
}
