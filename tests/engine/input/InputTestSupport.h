/*
 * Supplies the two ends of pointer routing for tests: a raycaster that decides what lies under a
 * point, and a component that notes the callbacks reaching it. Tests feed input between them, run
 * a frame and compare the shared log, whose order across objects shows the order of delivery.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/Raycaster.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/PointerEventData.h"
#include "engine/scene/World.h"

// Writes every pointer callback it gets as "<object>:<Callback>" to a shared log.
class PointerProbe : public engine::Component {
  public:
    explicit PointerProbe(std::vector<std::string>* log) : log_(log) {}
    // Makes the object eligible as a press target.
    bool WantsPointer() const override { return true; }
    void OnPointerDown(const engine::PointerEventData& d) override { Note("Down", d); }
    void OnPointerUp(const engine::PointerEventData& d) override { Note("Up", d); }
    void OnPointerClick(const engine::PointerEventData& d) override { Note("Click", d); }
    void OnBeginDrag(const engine::PointerEventData& d) override { Note("BeginDrag", d); }
    void OnDrag(const engine::PointerEventData& d) override { Note("Drag", d); }
    void OnEndDrag(const engine::PointerEventData& d) override { Note("EndDrag", d); }

    // A copy of the data from the latest callback, so it can be read after the frame is over.
    engine::PointerEventData last;

  private:
    void Note(const char* what, const engine::PointerEventData& d) {
        last = d;
        log_->push_back(gameObject()->name() + ":" + what);
    }
    // Not owned; the log has to outlive the probe.
    std::vector<std::string>* log_;
};

// Hits one object inside a screen rectangle.
class FakeRaycaster : public engine::Raycaster {
  public:
    // Holds the target without owning it. Tests reassign it, and must do so once the object is
    // destroyed.
    FakeRaycaster(engine::GameObject* target, engine::Rect area) : target(target), area(area) {}
    engine::GameObject* Raycast(engine::Vec2 p) override {
        // Counts misses as well as hits.
        ++asked;
        return area.Contains(p) ? target : nullptr;
    }
    engine::GameObject* target;
    engine::Rect area;
    int asked = 0;
};

inline constexpr double kFrame = 1.0 / 60;
