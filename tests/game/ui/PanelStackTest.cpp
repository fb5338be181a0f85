/*
 * Checks the panel stack by journalling the calls it makes on probe panels and comparing them with
 * the expected order. ProbePanel and the result subscribers added by StackRig write to the same
 * gJournal, so lifecycle calls and results appear in the sequence in which they happened. A
 * StackRig empties the journal when it is built, and tests empty it again after their setup so
 * that only the request under test remains. Clicks, recorded analytics and captured log lines
 * cover the effects that the journal does not show.
 */
#include <functional>
#include <string>
#include <vector>

#include "PanelFixture.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "game/ui/BaseUIPanel.h"
#include "game/ui/UIPanelHelper.h"
#include "support/LogCapture.h"

namespace {
using uitest::PanelRig;

std::vector<std::string> gJournal;

// Writes every call the stack makes on it into gJournal, with its panel name.
class ProbePanel : public BaseUIPanel {
  public:
    // Depends on config, so a call that arrives before the panel has one is journalled under "?".
    std::string Name() const { return config ? ToString(config->panelName) : "?"; }
    void Note(const std::string& what) { gJournal.push_back(Name() + "." + what); }

    void Awake() override { gJournal.push_back("new"); }
    void SetArguments(const ObjectArray& a) override {
        Note("SetArguments(" + std::to_string(a.size()) + ")");
    }
    void Init() override { Note("Init"); }
    // Like the overrides below, it notes the call before the base class acts, so anything the base
    // class sets off is journalled after it.
    void OnPush() override {
        Note("OnPush");
        BaseUIPanel::OnPush();
    }
    void OnPushNext() override {
        Note("OnPushNext");
        BaseUIPanel::OnPushNext();
    }
    void OnPopNext() override {
        Note("OnPopNext");
        BaseUIPanel::OnPopNext();
    }
    void OnInactive() override {
        Note("OnInactive");
        BaseUIPanel::OnInactive();
    }
    void OnReactive(const ObjectArray& a) override {
        Note("OnReactive(" + std::to_string(a.size()) + ")");
        BaseUIPanel::OnReactive(a);
    }
    void OnPop() override {
        Note("OnPop");
        BaseUIPanel::OnPop();
    }
};
// Nothing here constructs a ProbePanel; the registration lets the panel assets that the manager
// loads carry one.
TRAPWISE_REGISTER_COMPONENT(ProbePanel)

class StackRig : public PanelRig {
  public:
    StackRig() { gJournal.clear(); }

    // Pushes and journals the result's pops as "Name.result(n)", with the
    // panel's state when its subscribers hear of it.
    std::shared_ptr<UIPanelResult> Push(UIPanelName name, const ObjectArray* args = nullptr,
                                        bool clearTask = false, bool replace = false,
                                        bool inactive = false) {
        auto result = manager->Push(name, args, false, clearTask, replace, inactive);
        // The result is null when no panel could be created. The top is then still the old panel,
        // which must not get another subscriber.
        if (result && !manager->stack().empty()) Track(result, name);
        return result;
    }
    // Each call adds one more subscriber. A set-aside panel returns with its first result, so
    // pushing it again through Push would journal later pops twice; pushes through UIPanelHelper
    // add no subscriber.
    void Track(const std::shared_ptr<UIPanelResult>& result, UIPanelName name) {
        // Held as a Ref and tested before use, because the callback runs when the object may
        // already be on its way out.
        engine::Ref<engine::GameObject> obj = manager->TopPanel().panel->gameObject();
        result->onPop.push_back([obj, name](const ObjectArray& a) {
            std::string state;
            if (obj && obj->destroyRequested()) state = " destroyed";
            // This overwrites the state from the line above: " destroyed" means an object still
            // active with its destruction requested, " hidden" an inactive one in either case.
            if (obj && !obj->activeSelf()) state = " hidden";
            gJournal.push_back(ToString(name) + ".result(" + std::to_string(a.size()) + ")" +
                               state);
        });
    }
    // The level list's probe button, counting its clicks into `clicks`; null
    // when it is missing.
    engine::GameObject* CountedButton(int& clicks) {
        Push(UIPanelName::LevelList);
        world().Frame(0.016);
        auto* button = world().Find("UIRoot/Canvas/BasicContent/ProbePanel/btAction");
        // The listener holds clicks by reference, so the caller's counter must live as long as the
        // button can be clicked.
        if (button) button->GetComponent<engine::Button>()->onClick.AddListener([&] { ++clicks; });
        return button;
    }
};

// The panels in before are pushed without flags and their calls dropped from the journal. What
// request then causes must match calls completely, and after lists the stack from the bottom up.
struct OrderCase {
    const char* what;
    std::vector<UIPanelName> before;  // plain pushes first
    std::function<void(StackRig&)> request;
    std::vector<std::string> calls;
    std::vector<UIPanelName> after;
};

using N = UIPanelName;
// The journal shows only how many arguments arrived, so both arrays appear as (1). The text in
// kHome is what the pause dialog's subscriber looks for.
const ObjectArray kOneArg{int32_t(1)};
const ObjectArray kHome{std::string("Home")};

TEST(PanelStack, OrderOfOperationsFollowsTheTable) {
    // A push deals with the panels already there first and creates the new one afterwards. A
    // covered panel gets OnPushNext; a replaced or cleared one gets OnPop and is destroyed; one
    // set aside gets OnInactive and is hidden. In the last two situations its result goes out
    // before "new" appears. SetArguments is called only when arguments are given, and Init comes
    // after OnPush. Of several flags, clearTask wins over replace, and replace over inactive.
    const std::vector<OrderCase> cases = {
        {"plain push with arguments",
         {N::LevelList},
         [](StackRig& t) { t.Push(N::Game, &kOneArg); },
         {"LevelList.OnPushNext", "new", "Game.SetArguments(1)", "Game.OnPush", "Game.Init"},
         {N::LevelList, N::Game}},
        {"plain push without arguments",
         {N::LevelList},
         [](StackRig& t) { t.Push(N::Game); },
         {"LevelList.OnPushNext", "new", "Game.OnPush", "Game.Init"},
         {N::LevelList, N::Game}},
        {"replace",
         {N::LevelList},
         [](StackRig& t) { t.Push(N::Game, nullptr, false, true); },
         {"LevelList.OnPop", "LevelList.result(0) destroyed", "new", "Game.OnPush", "Game.Init"},
         {N::Game}},
        {"inactive",
         {N::LevelList},
         [](StackRig& t) { t.Push(N::Game, nullptr, false, false, true); },
         {"LevelList.OnInactive", "LevelList.result(0) hidden", "new", "Game.OnPush", "Game.Init"},
         {N::Game}},
        {"clearTask pops from the top down",
         {N::LevelList, N::Game, N::Pause},
         [](StackRig& t) { t.Push(N::Tip, nullptr, true); },
         {"Pause.OnPop", "Pause.result(0) destroyed", "Game.OnPop", "Game.result(0) destroyed",
          "LevelList.OnPop", "LevelList.result(0) destroyed", "new", "Tip.OnPush", "Tip.Init"},
         {N::Tip}},
        {"clearTask wins over replace and inactive",
         {N::LevelList, N::Game},
         [](StackRig& t) { t.Push(N::Tip, nullptr, true, true, true); },
         {"Game.OnPop", "Game.result(0) destroyed", "LevelList.OnPop",
          "LevelList.result(0) destroyed", "new", "Tip.OnPush", "Tip.Init"},
         {N::Tip}},
        {"replace wins over inactive",
         {N::LevelList},
         [](StackRig& t) { t.Push(N::Game, nullptr, false, true, true); },
         {"LevelList.OnPop", "LevelList.result(0) destroyed", "new", "Game.OnPush", "Game.Init"},
         {N::Game}},
        {"flags on an empty stack do nothing",
         {},
         [](StackRig& t) { t.Push(N::LevelList, nullptr, true, true, true); },
         {"new", "LevelList.OnPush", "LevelList.Init"},
         {N::LevelList}},
        {"push of a panel set aside",
         {N::LevelList},
         [](StackRig& t) {
             // This push hides the level list and keeps it, and the second clear drops those
             // calls. The push that follows reuses the kept panel: OnReactive, with the arguments,
             // takes the place of "new", SetArguments, OnPush and Init.
             t.Push(N::Game, nullptr, false, false, true);
             gJournal.clear();
             t.Push(N::LevelList, &kOneArg);
         },
         {"Game.OnPushNext", "LevelList.OnReactive(1)"},
         {N::Game, N::LevelList}},
        {"pop",
         {N::LevelList, N::Game},
         [](StackRig& t) { t.manager->Pop(kHome); },
         {"Game.OnPop", "Game.result(1) destroyed", "LevelList.OnPopNext"},
         {N::LevelList}},
        {"pop of the last panel",
         {N::LevelList},
         [](StackRig& t) { t.manager->Pop(); },
         {"LevelList.OnPop", "LevelList.result(0) destroyed"},
         {}},
        {"pop on an empty stack", {}, [](StackRig& t) { t.manager->Pop(); }, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A rig for each case, since a panel set aside in one case could otherwise be brought back
        // in the next.
        StackRig t;
        for (N name : c.before) t.Push(name);
        gJournal.clear();
        c.request(t);
        EXPECT_EQ(gJournal, c.calls);
        EXPECT_EQ(t.StackNames(), c.after);
    }
}

TEST(PanelStack, SetAsidePanelComesBackWithItsFirstResultAndSubscribers) {
    StackRig t;
    auto first = t.Push(N::LevelList);
    engine::GameObject* levelList = t.manager->TopPanel().panel->gameObject();
    // The last argument sets the level list aside. From here on the stack holds Game and then
    // Pause, while the level list waits hidden outside it.
    UIPanelHelper::Instance().PushGame(0, nullptr, false, true);
    t.Push(N::Pause);
    EXPECT_FALSE(levelList->activeSelf());
    EXPECT_TRUE(t.manager->IsInactive(N::LevelList));
    int siblings = t.basic->childCount();

    gJournal.clear();
    auto again = UIPanelHelper::Instance().PushLevelList(true);
    EXPECT_EQ(again, first);  // the same result object
    EXPECT_EQ(t.manager->TopPanel().panel->gameObject(), levelList);
    EXPECT_TRUE(levelList->activeSelf());
    EXPECT_EQ(t.basic->GetChild(t.basic->childCount() - 1), levelList);  // in front
    EXPECT_EQ(t.StackNames(), std::vector<N>{N::LevelList});
    EXPECT_FALSE(t.manager->IsInactive(N::LevelList));
    // Game has no result line because the helper pushed it and nothing tracks its result.
    EXPECT_EQ(gJournal, (std::vector<std::string>{"Pause.OnPop", "Pause.result(0) destroyed",
                                                  "Game.OnPop", "LevelList.OnReactive(0)"}));
    // Popped panels leave their parent only when a frame runs. Game and Pause are then gone, which
    // gives siblings - 2; a newly created level list would make it siblings - 1.
    t.world().Frame(0.016);
    EXPECT_EQ(t.basic->childCount(), siblings - 2);  // no second level list

    gJournal.clear();
    t.manager->Pop(kHome);  // the subscriber of the first push hears it again
    EXPECT_EQ(gJournal,
              (std::vector<std::string>{"LevelList.OnPop", "LevelList.result(1) destroyed"}));
}

struct PopUntilCase {
    const char* what;
    N target;
    std::vector<std::string> calls;
    std::vector<N> after;
};

TEST(PanelStack, PopUntilStopsAtTheNameOrTheBottom) {
    // Only the pop that uncovers the remaining panel delivers a result. Going down to LevelList,
    // Tip gets OnPop alone, while Game also sends its result with the one argument of kHome. The
    // panel left on top hears OnPopNext even if nothing was popped. With a name that is not on the
    // stack, popping ends at the bottom panel, which stays, and no result goes out at all.
    const std::vector<PopUntilCase> cases = {
        {"the top name pops nothing", N::Tip, {"Tip.OnPopNext"}, {N::LevelList, N::Game, N::Tip}},
        {"a name below",
         N::LevelList,
         {"Tip.OnPop", "Game.OnPop", "Game.result(1) destroyed", "LevelList.OnPopNext"},
         {N::LevelList}},
        {"a name one below",
         N::Game,
         {"Tip.OnPop", "Tip.result(1) destroyed", "Game.OnPopNext"},
         {N::LevelList, N::Game}},
        {"a name not on the stack",
         N::Store,
         {"Tip.OnPop", "Game.OnPop", "LevelList.OnPopNext"},
         {N::LevelList}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StackRig t;
        for (N name : {N::LevelList, N::Game, N::Tip}) t.Push(name);
        gJournal.clear();
        t.manager->PopUntil(c.target, kHome);
        EXPECT_EQ(gJournal, c.calls);
        EXPECT_EQ(t.StackNames(), c.after);
    }
}

TEST(PanelStack, HomeFromThePauseDialogReturnsToTheLevelList) {
    StackRig t;
    t.Push(N::LevelList);
    UIPanelHelper::Instance().PushGame(0, nullptr, false, true);
    auto pause = UIPanelHelper::Instance().PushPause();
    ASSERT_TRUE(pause);
    // This subscriber runs while Pop is still under way, with Pause already off the stack.
    // PushLevelList(true) therefore clears Game and brings the level list back before Pop reaches
    // its last step, which is to notify whatever is on top. That is why LevelList.OnPopNext
    // follows LevelList.OnReactive(0) below.
    pause->onPop.push_back([](const ObjectArray& args) {
        if (ArgAt<std::string>(args, 0) == "Home") UIPanelHelper::Instance().PushLevelList(true);
    });
    gJournal.clear();
    t.manager->Pop(kHome);
    // No result lines appear: the helper pushed Pause and Game untracked, and the level list,
    // which is tracked, is not popped here.
    EXPECT_EQ(gJournal,
              (std::vector<std::string>{"Pause.OnPop", "Game.OnPop", "LevelList.OnReactive(0)",
                                        "LevelList.OnPopNext"}));
    EXPECT_EQ(t.StackNames(), std::vector<N>{N::LevelList});
}

TEST(PanelStack, PanelUnderAPushedOneIsDeafUntilItIsUncovered) {
    StackRig t;
    int clicks = 0;
    engine::GameObject* button = t.CountedButton(clicks);
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(t.driver.Click(*button));
    EXPECT_EQ(clicks, 1);

    t.Push(N::Pause);  // a small dialog that leaves the button in view
    t.world().Frame(0.016);
    // What Click returns is left out and only the counter decides. The button is still in view, so
    // the count stays at 1 because its covered panel takes no input.
    t.driver.Click(*button);
    EXPECT_EQ(clicks, 1);

    t.manager->Pop();
    t.world().Frame(0.016);
    EXPECT_TRUE(t.driver.Click(*button));
    EXPECT_EQ(clicks, 2);
}

TEST(PanelStack, PagesAreReportedAsPanelsComeAndGo) {
    StackRig t;
    t.Push(N::LevelList);
    t.Push(N::Game);
    t.manager->Pop();
    std::vector<std::string> pages;
    for (auto& c : t.recorder->Of('B'))
        if (c.call == "OnPageStart" || c.call == "OnPageEnd")
            pages.push_back(c.call + " " + c.name);
    // Covering a panel ends its page and uncovering it starts the page again, so two pushes and a
    // pop give three starts and two ends.
    EXPECT_EQ(pages,
              (std::vector<std::string>{"OnPageStart page-LevelList", "OnPageEnd page-LevelList",
                                        "OnPageStart page-Game", "OnPageEnd page-Game",
                                        "OnPageStart page-LevelList"}));
    // Three page starts but two of these events, so they do not simply follow OnPageStart.
    EXPECT_EQ(t.recorder->Find("LogEvent", "all_page").size(), 2u);
}

struct FailCase {
    const char* what;
    N name;
    const char* line;
};

TEST(PanelStack, PushThatCannotCreateAPanelLeavesTheTopWorking) {
    const std::vector<FailCase> cases = {
        {"no configuration", N::Settings, "no configuration for panel Settings"},
        {"missing asset", N::Store, "加载的资源不存在 UIPanel/Panel/NoSuchAsset"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StackRig t;
        t.Push(N::LevelList);
        // The capture begins after the first push, so only lines from the failing one are counted.
        LogCapture log;
        EXPECT_EQ(t.Push(c.name), nullptr);
        EXPECT_EQ(log.Count(c.line), 1);
        EXPECT_EQ(t.StackNames(), std::vector<N>{N::LevelList});
        // A push that had already covered the level list before failing would leave it deaf with
        // nothing above it to pop.
        EXPECT_TRUE(t.manager->TopPanel().panel->inputGroup()->blocksRaycasts);
    }
}

// After a level's outcome the game blocks every touch until its panel comes:
// a tap on any panel then reaches no button, and the next one does again.
TEST(PanelStack, BlockRaycastsSwitchesTheWholeUi) {
    StackRig t;
    int clicks = 0;
    engine::GameObject* button = t.CountedButton(clicks);
    ASSERT_NE(button, nullptr);

    // The argument says whether the UI receives touches: false makes all of it deaf and true opens
    // it again.
    t.manager->SetBlockRaycasts(false);
    t.world().Frame(0.016);
    t.driver.Click(*button);
    EXPECT_EQ(clicks, 0) << "a tap went through the blocked UI";
    t.manager->SetBlockRaycasts(true);
    t.world().Frame(0.016);
    EXPECT_TRUE(t.driver.Click(*button));
    EXPECT_EQ(clicks, 1);
}

}  // namespace
