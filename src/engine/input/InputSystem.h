#pragma once
#include <SDL.h>

#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/input/ButtonSet.h"
#include "engine/input/PointerRouter.h"
#include "engine/scene/Math.h"
#include "engine/scene/World.h"

namespace engine {

class Raycaster;
class SceneRaycaster;

// Keyboard, gamepads and pointers (mouse and touch as one model). The host
// feeds events at any time; they are applied in OnInput, step 2 of the frame,
// so a press that arrives between frames is seen by the fixed steps of the
// next frame. GetKeyDown and the like hold for the whole frame they happened in.
class InputSystem : public FrameSystem {
  public:
    static constexpr int kMousePointerId = -1;
    static constexpr int kScenePriority = 0;
    static constexpr int kUiPriority = 100;
    // Left stick: radial dead zone; other axes: per axis.
    static constexpr float kDeadZone = 0.2f;

    explicit InputSystem(World& world);
    ~InputSystem() override;

    // From the window host: mouse, touch, keyboard and game controllers.
    void HandleSdlEvent(const SDL_Event& e);

    // Programmatic feed for the headless host and tests; positions in window pixels.
    void PointerDown(int id, Vec2 screenPx);
    void PointerMove(int id, Vec2 screenPx);
    void PointerUp(int id, Vec2 screenPx);
    void KeyDown(SDL_Scancode key);
    void KeyUp(SDL_Scancode key);
    void GamepadButtonDown(SDL_GameControllerButton b);
    void GamepadButtonUp(SDL_GameControllerButton b);
    // value -1..1 (triggers 0..1), before the dead zone.
    void GamepadAxis(SDL_GameControllerAxis a, float value);

    bool GetKey(SDL_Scancode key) const { return keys_.Held(key); }
    bool GetKeyDown(SDL_Scancode key) const { return keys_.Down(key); }
    bool GetKeyUp(SDL_Scancode key) const { return keys_.Up(key); }
    // Buttons and axes of all connected pads together.
    bool GetButton(SDL_GameControllerButton b) const { return buttons_.Held(b); }
    bool GetButtonDown(SDL_GameControllerButton b) const { return buttons_.Down(b); }
    bool GetButtonUp(SDL_GameControllerButton b) const { return buttons_.Up(b); }
    // -1..1 after the dead zone; y points down, as SDL reports it.
    float GetAxis(SDL_GameControllerAxis a) const;
    int gamepadCount() const;

    // Pointer routing. The scene raycaster is registered at kScenePriority.
    void AddRaycaster(int priority, Raycaster* r) { router_.AddRaycaster(priority, r); }
    void RemoveRaycaster(Raycaster* r) { router_.RemoveRaycaster(r); }
    SceneRaycaster& sceneRaycaster() { return *scene_; }
    PointerRouter& pointers() { return router_; }
    bool IsPointerDown(int id) const { return router_.IsDown(id); }
    Vec2 PointerPosition(int id) const { return router_.Position(id); }
    // Presses of any pointer (mouse button or finger) so far: a change
    // tells that a touch or a click came.
    uint64_t pointerPresses() const { return pointerPresses_; }
    // Window size used to place touches when their window is unknown.
    void SetScreenSize(Vec2 px) { screenSize_ = px; }
    // Scales the drag threshold (5 px at 96 dpi).
    void SetDpi(float dpi);

    void OnInput() override;
    int Order() const override { return -100; }

  private:
    enum class Kind { Key, PadButton, PadAxis, PadRemoved, PointerDown, PointerMove, PointerUp };
    struct Event {
        Kind kind;
        int pad = 0;   // pad instance id
        int code = 0;  // scancode, button, axis or pointer id
        bool down = false;
        float value = 0;
        Vec2 pos{};
    };
    struct Pad {
        SDL_GameController* controller = nullptr;
        std::array<bool, SDL_CONTROLLER_BUTTON_MAX> held{};
        std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
    };
    static constexpr int kInjectedPad = -1;

    // False when the event must wait for the next frame.
    bool Apply(const Event& e, std::vector<int>& pointersChanged);
    bool AnyPadHolds(int button) const;
    void OnControllerAdded(int deviceIndex);
    void OnControllerRemoved(int instanceId);
    void OnFinger(const SDL_TouchFingerEvent& f);
    int FingerPointer(SDL_TouchID touch, SDL_FingerID finger, bool assign);

    World& world_;
    std::vector<Event> queue_;
    ButtonSet keys_{SDL_NUM_SCANCODES};
    uint64_t pointerPresses_ = 0;
    ButtonSet buttons_{SDL_CONTROLLER_BUTTON_MAX};
    std::map<int, Pad> pads_;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
    PointerRouter router_;
    std::unique_ptr<SceneRaycaster> scene_;
    Vec2 screenSize_{540, 960};
};

}  // namespace engine
