#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTestDriver.h"

namespace engine::test {

// A world with one canvas at the reference resolution (one UI unit = one
// window pixel, origin of canvas space at the window's centre).
class UiFixture : public ::testing::Test {
  protected:
    UiFixture() {
        Log::SetConsole(false);  // expected warnings stay out of the test output
        ui().SetScreenSize({1080, 1920});
        canvasObj = world.CreateObject("Canvas");
        canvas = canvasObj->AddComponent<Canvas>();
        canvasObj->AddComponent<CanvasScaler>();
        world.Frame(0);
    }

    ~UiFixture() override { Log::SetConsole(true); }

    UiSystem& ui() { return world.System<UiSystem>(); }

    // A child rectangle of `size` whose centre sits at `pos` from the parent's centre.
    RectTransform* Rect(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
        GameObject* o = world.CreateObject(name, parent);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetAnchoredPosition(pos);
        rt->SetSizeDelta(size);
        return rt;
    }
    // The same with an Image, so the pointer can hit it.
    Image* Box(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size) {
        RectTransform* rt = Rect(parent, name, pos, size);
        return rt->gameObject()->AddComponent<Image>();
    }
    GameObject* HitAt(Vec2 screenPx) { return ui().Raycast(screenPx); }
    // Canvas-centre coordinates to window pixels at 1080 x 1920.
    static Vec2 Screen(Vec2 canvasPt) { return {540 + canvasPt.x, 960 - canvasPt.y}; }

    World world;
    GameObject* canvasObj = nullptr;
    Canvas* canvas = nullptr;
    UiTestDriver driver{world};
};

}  // namespace engine::test
