/*
 * Drives buttons and a toggle with simulated pointer input and checks the events, tints and state
 * that result. The fixture builds a button with a label on top and appends a word to log for each
 * event, so one string comparison checks both which events fired and their order. Fades need world
 * frames to advance, while presses and clicks are sent through the driver.
 */
#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"

namespace engine::test {
namespace {

class ButtonTest : public UiFixture {
  protected:
    void SetUp() override {
        face = Box(canvasObj, "btOk", {}, {200, 100});
        label = Box(face->gameObject(), "Label", {}, {100, 50});  // a child graphic on top
        button = face->gameObject()->AddComponent<Button>();
        button->onClick.AddListener([this] { log += "click "; });
        button->onPress.AddListener([this] { log += "press "; });
        button->onRelease.AddListener([this] { log += "release "; });
        // Every test starts with a button that has already been through one frame.
        world.Frame(0.016);
    }
    Image* face = nullptr;
    Image* label = nullptr;
    Button* button = nullptr;
    std::string log;
};

TEST_F(ButtonTest, PressReleaseAndClickInOrder) {
    EXPECT_TRUE(driver.Click(*label->gameObject()));  // bubbles up from the label
    EXPECT_EQ(log, "press release click ");
}

TEST_F(ButtonTest, ReleasingOutsideGivesNoClick) {
    driver.Press(Screen({0, 0}));
    EXPECT_TRUE(button->isPressed());
    // The face is 200 by 100 around the centre, so (400, 400) lies well outside it. The release is
    // still reported to the button that was pressed.
    driver.Release(Screen({400, 400}));
    EXPECT_EQ(log, "press release ");
    EXPECT_FALSE(button->isPressed());
}

TEST_F(ButtonTest, NotInteractableFiresNothing) {
    button->SetInteractable(false);
    driver.Click(*face->gameObject());
    EXPECT_EQ(log, "");
    button->SetInteractable(true);
    driver.Click(*face->gameObject());
    EXPECT_EQ(log, "press release click ");
}

TEST_F(ButtonTest, TintFollowsTheStateOnUnscaledTime) {
    world.time().SetTimeScale(0);  // paused game, live buttons
    EXPECT_EQ(face->tint(), button->colors.normalColor);
    driver.Press(Screen({0, 0}));
    world.Frame(0.05);  // half the fade
    // Red must be strictly between the two ends, which shows a fade in progress and not a jump.
    Color half = face->tint();
    EXPECT_LT(half.r, 1.0f);
    EXPECT_GT(half.r, button->colors.pressedColor.r);
    world.Frame(0.1);
    EXPECT_EQ(face->tint(), button->colors.pressedColor);
    driver.Release(Screen({0, 0}));
    world.Frame(0.2);
    EXPECT_EQ(face->tint(), button->colors.normalColor);

    // A new target takes the tint; the old one is left untinted.
    button->SetInteractable(false);
    world.Frame(0.2);
    button->SetTargetGraphic(label);
    // No frame runs after the switch, so the new target must take the current state's colour at
    // once, without fading.
    EXPECT_EQ(label->tint(), button->colors.disabledColor);
    EXPECT_EQ(face->tint(), (Color{1, 1, 1, 1}));
}

TEST_F(ButtonTest, AListenerMayRemoveItselfOrDestroyTheButton) {
    int first = 0, second = 0, id = 0;
    button->onClick.RemoveAllListeners();
    // id is captured by reference because it only gets its value when AddListener returns, before
    // any click can run the listener.
    id = button->onClick.AddListener([&] {
        ++first;
        button->onClick.RemoveListener(id);
        world.Destroy(face->gameObject());
    });
    button->onClick.AddListener([&] { ++second; });
    driver.Click(*face->gameObject());
    world.Frame(0.016);
    EXPECT_EQ(first, 1);
    // The second listener still runs in the same click, although the first removed itself and
    // asked for the button's object to be destroyed.
    EXPECT_EQ(second, 1);
    EXPECT_EQ(world.Find("Canvas/btOk"), nullptr);
    EXPECT_FALSE(UiTestDriver::ClickPath(world, "Canvas/btOk"));
}

TEST_F(ButtonTest, ToggleFlipsOnClickAndReportsEveryChange) {
    Image* box = Box(canvasObj, "Toggle", {300, 0}, {100, 100});
    Image* check = Box(box->gameObject(), "Check", {}, {60, 60});
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    toggle->SetGraphic(check);
    std::vector<bool> seen;
    toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
    world.Frame(0.016);

    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(UiTestDriver::ClickPath(world, "Canvas/Toggle"));
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(check->enabled());
    toggle->SetIsOn(false);  // unchanged: no event
    toggle->SetIsOn(true);
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_TRUE(driver.Click(*check->gameObject()));
    // The first click gives false, SetIsOn(true) gives true, and the last click gives true again.
    // That click starts from off because the silent call had switched the toggle off without
    // adding an entry.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, true}));
    EXPECT_TRUE(check->enabled());
}

}  // namespace
}  // namespace engine::test
