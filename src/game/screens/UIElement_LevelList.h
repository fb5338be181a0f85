#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"
#include "game/gameplay/LevelListConfig.h"
#include "game/ui/BaseUIElement.h"

namespace engine {
class GridLayoutGroup;
class RectTransform;
class ScrollRect;
}  // namespace engine
class UIElement_LevelItem;
class UrgeMore;

// The grid of level tiles inside its scroll view. Tiles are copied from a
// template once, in list order; later refreshes only redraw their flags.
//
// Prefab fields: "content" (RectTransform the tiles go under),
// "levelItemTemplate" (UIElement_LevelItem), "urgeMore" (UrgeMore),
// "scrollView" (ScrollRect), "gridLayout" (GridLayoutGroup).
class UIElement_LevelList : public BaseUIElement {
  public:
    static constexpr float kScrollSeconds = 0.5f;

    engine::Ref<engine::RectTransform> content;
    std::vector<engine::Ref<UIElement_LevelItem>> levelItemList;
    engine::Ref<UIElement_LevelItem> levelItemTemplate;
    engine::Ref<UrgeMore> urgeMore;
    engine::Ref<engine::ScrollRect> scrollView;
    engine::Ref<engine::GridLayoutGroup> gridLayout;

    void SetData(std::shared_ptr<const LevelListConfig> levelListConfig);
    void UpdateData();
    void UpdateElement() override {}

    // Where the auto-scroll takes the content for progress p, with c columns,
    // cell height h, vertical spacing s and top inset t; none when it stays.
    static std::optional<float> ScrollTarget(int p, int c, float h, float s, float t);
    // Where the content comes to rest when sent to y: within the room it can
    // scroll (content height less the view's), and never with a row cut by
    // the list's top edge, its crown, reaching `reach` above its cell,
    // included: a row the edge would cross comes down to show whole.
    static float RestingPosition(float y, float room, float h, float s, float t, float reach);

    bool Deserialize(engine::FieldReader& reader) override;

  private:
    void AutoScroll();
    // How far a tile's crown rises above its cell.
    float CrownReach() const;
    bool GetLevelUnlockStatus(int index) const;
    bool GetLevelPassedStatus(int index) const;
    UIElement_LevelItem* GeneratorLevelItem(std::shared_ptr<const LevelConfig> levelConfig,
                                            int index, bool isUnlock, bool isPassed);

    engine::Tween scroll_;
};
