/*
 * Checks the path from prefab JSON to a working piece of UI. Build parses the text, makes a prefab
 * of it and creates its objects under the fixture's canvas; the first test then looks at fields,
 * references between components, a click and a layout pass. The second feeds in a bad field value
 * and expects no object and a logged message instead.
 */
#include <nlohmann/json.hpp>

#include "UiFixture.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace engine::test {
namespace {

class UiPrefabTest : public UiFixture {
  protected:
    // Returns the created root, or null when the prefab can't be made. Registration runs on each
    // call, so it has to tolerate repetition, and it comes first because the JSON names component
    // types by string. Text that isn't JSON at all makes parse throw instead of returning null.
    GameObject* Build(const char* text) {
        RegisterUiComponents();
        auto json = std::make_shared<const nlohmann::json>(nlohmann::json::parse(text));
        auto prefab = Prefab::FromJson(json, "test/Dialog.json");
        return prefab ? Instantiate(world, *prefab, canvasObj) : nullptr;
    }
};

TEST_F(UiPrefabTest, APanelBuiltFromJsonWorks) {
    // Paths inside the fields, such as List/Content, start below the prefab's root, while
    // world.Find is given the full path from Canvas.
    GameObject* dialog = Build(R"({
      "name": "Dialog",
      "components": [
        {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
        {"type": "CanvasGroup", "fields": {"alpha": 0.5}},
        {"type": "Image", "fields": {"color": "#00000080", "raycastTarget": false}}],
      "children": [
        {"name": "btClose",
         "components": [
           {"type": "RectTransform", "fields": {"anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                                "anchoredPosition": [-20, -20], "sizeDelta": [120, 120]}},
           {"type": "Image", "fields": {"type": "Filled", "fillMethod": "Radial360", "fillAmount": 0.75}},
           {"type": "Button", "fields": {"targetGraphic": {"path": "btClose", "component": "Image"},
                                         "fadeDuration": 0}}],
         "children": [
           {"name": "tvLabel",
            "components": [
              {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
              {"type": "Text", "fields": {"fontSize": 30, "alignment": "MiddleCenter", "raycastTarget": false}},
              {"type": "LocalizedText", "fields": {"key": "ui/close"}}]}]},
        {"name": "List",
         "components": [
           {"type": "RectTransform", "fields": {"sizeDelta": [600, 400]}},
           {"type": "Image", "fields": {}},
           {"type": "RectMask2D"},
           {"type": "ScrollRect", "fields": {"content": {"path": "List/Content", "component": "RectTransform"},
                                             "movementType": "Clamped"}}],
         "children": [
           {"name": "Content",
            "components": [
              {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1]}},
              {"type": "GridLayoutGroup", "fields": {"cellSize": [100, 100], "constraint": "FixedColumnCount",
                                                     "constraintCount": 3, "padding": {"top": 10}}},
              {"type": "ContentSizeFitter", "fields": {"verticalFit": "PreferredSize"}}]}]}]
    })");
    ASSERT_NE(dialog, nullptr);
    auto* close = world.Find("Canvas/Dialog/btClose");
    ASSERT_NE(close, nullptr);
    auto* button = close->GetComponent<Button>();
    auto* image = close->GetComponent<Image>();
    EXPECT_EQ(button->targetGraphic(), image);
    EXPECT_EQ(image->type, Image::Type::Filled);
    EXPECT_EQ(image->fillMethod, Image::FillMethod::Radial360);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.75f);
    // Anchor and pivot are the top-right corner, so the button ends 20 pixels short of the
    // 1080-wide window: 1080 - 20 - 120 = 940 from the left, 20 from the top.
    EXPECT_EQ(close->GetComponent<RectTransform>()->ScreenRect(),
              (engine::Rect{940, 20, 120, 120}));
    EXPECT_EQ(world.Find("Canvas/Dialog/btClose/tvLabel")->GetComponent<Text>()->alignment,
              Text::Alignment::MiddleCenter);
    // btClose has no CanvasGroup of its own; the 0.5 comes from Dialog above it.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*close), 0.5f);

    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    world.Frame(0.016);
    // The label's text isn't a raycast target, so the click aimed at it reaches the button's image
    // behind.
    EXPECT_TRUE(UiTestDriver::ClickPath(world, "Canvas/Dialog/btClose/tvLabel"));
    EXPECT_EQ(clicks, 1);

    auto* scroll = world.Find("Canvas/Dialog/List")->GetComponent<ScrollRect>();
    auto* content = world.Find("Canvas/Dialog/List/Content");
    EXPECT_EQ(scroll->content(), content->GetComponent<RectTransform>());
    EXPECT_EQ(scroll->movementType, ScrollRect::MovementType::Clamped);
    for (int i = 0; i < 7; ++i) {
        auto* tile = world.CreateObject("Tile", content);
        tile->AddComponent<RectTransform>();
    }
    ui().UpdateLayout();
    EXPECT_EQ(content->GetComponent<GridLayoutGroup>()->padding.top, 10);
    // Seven tiles in three columns make three rows: 3 * 100 + 10 of top padding = 310, which the
    // fitter takes as the height.
    EXPECT_EQ(content->GetComponent<RectTransform>()->size().y, 310);
}

TEST_F(UiPrefabTest, AGarbledFieldFailsTheBuild) {
    std::vector<std::string> lines;
    int sink = Log::AddSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
    GameObject* obj = Build(R"({"name": "Bad", "components": [
        {"type": "Image", "fields": {"type": "Round"}}]})");
    // Removed before the checks: a failed ASSERT leaves the test at once, and a sink still
    // registered would write to a vector that no longer exists.
    Log::RemoveSink(sink);
    EXPECT_EQ(obj, nullptr);
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("type"), std::string::npos) << lines[0];
}

}  // namespace
}  // namespace engine::test
