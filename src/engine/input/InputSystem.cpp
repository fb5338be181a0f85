/*
 * Device events and injected calls are queued as small records, and OnInput applies them once per
 * frame to the key and button sets, the pads and the pointer router. HandleSdlEvent turns SDL's
 * events into the same records the programmatic feed makes, so both share one order. An event that
 * would change a key, button or pointer a second time in one frame goes back into the queue for
 * the next. The key, button and axis getters therefore show the state left by the last OnInput,
 * not what has been queued since.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/input/SceneRaycaster.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// Sint16 goes down to -32768, which divides to slightly below -1; the clamp brings it back to -1.
float NormalizedAxis(Sint16 v) {
    return std::clamp(float(v) / 32767.0f, -1.0f, 1.0f);
}
}  // namespace

InputSystem::InputSystem(World& world)
    : world_(world), scene_(std::make_unique<SceneRaycaster>(world)) {
    router_.AddRaycaster(kScenePriority, scene_.get());
    // The lambda keeps a reference to the world, so the world must outlive this system.
    router_.SetScreenToWorld(
        [&w = world_](Vec2 s, Vec2& out) { return SceneRaycaster::ScreenToWorld(w, s, out); });
}

// An unplugged pad and the injected one have a null controller, so no handle is closed twice.
InputSystem::~InputSystem() {
    for (auto& [id, pad] : pads_)
        if (pad.controller) SDL_GameControllerClose(pad.controller);
}

void InputSystem::SetDpi(float dpi) {
    // Written as a negation so that NaN is rejected too. At 192 dpi the threshold becomes 5 * 192
    // / 96 = 10 px.
    if (!(dpi > 0)) return;
    router_.SetDragThreshold(5.0f * dpi / 96.0f);
}

void InputSystem::PointerDown(int id, Vec2 p) {
    queue_.push_back({.kind = Kind::PointerDown, .code = id, .pos = p});
}
void InputSystem::PointerMove(int id, Vec2 p) {
    queue_.push_back({.kind = Kind::PointerMove, .code = id, .pos = p});
}
void InputSystem::PointerUp(int id, Vec2 p) {
    queue_.push_back({.kind = Kind::PointerUp, .code = id, .pos = p});
}
void InputSystem::KeyDown(SDL_Scancode k) {
    queue_.push_back({.kind = Kind::Key, .code = k, .down = true});
}
void InputSystem::KeyUp(SDL_Scancode k) {
    queue_.push_back({.kind = Kind::Key, .code = k, .down = false});
}
// Injected buttons and axes belong to a pad of their own, which Apply creates on first use without
// a device.
void InputSystem::GamepadButtonDown(SDL_GameControllerButton b) {
    queue_.push_back({.kind = Kind::PadButton, .pad = kInjectedPad, .code = b, .down = true});
}
void InputSystem::GamepadButtonUp(SDL_GameControllerButton b) {
    queue_.push_back({.kind = Kind::PadButton, .pad = kInjectedPad, .code = b, .down = false});
}
void InputSystem::GamepadAxis(SDL_GameControllerAxis a, float v) {
    queue_.push_back({.kind = Kind::PadAxis, .pad = kInjectedPad, .code = a, .value = v});
}

void InputSystem::HandleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also reports each touch as a mouse; the finger events carry it.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                PointerDown(kMousePointerId, Vec2(float(e.button.x), float(e.button.y)));
            else
                PointerUp(kMousePointerId, Vec2(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            PointerMove(kMousePointerId, Vec2(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            OnFinger(e.tfinger);
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat) KeyDown(e.key.keysym.scancode);
            break;
        case SDL_KEYUP:
            KeyUp(e.key.keysym.scancode);
            break;
        // For this event SDL's "which" is a device index; for the removal below it is an instance
        // id.
        case SDL_CONTROLLERDEVICEADDED:
            OnControllerAdded(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            OnControllerRemoved(e.cdevice.which);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            queue_.push_back({.kind = Kind::PadButton,
                              .pad = int(e.cbutton.which),
                              .code = e.cbutton.button,
                              .down = e.type == SDL_CONTROLLERBUTTONDOWN});
            break;
        case SDL_CONTROLLERAXISMOTION:
            queue_.push_back({.kind = Kind::PadAxis,
                              .pad = int(e.caxis.which),
                              .code = e.caxis.axis,
                              .value = NormalizedAxis(e.caxis.value)});
            break;
        default:
            break;
    }
}

int InputSystem::FingerPointer(SDL_TouchID touch, SDL_FingerID finger, bool assign) {
    auto key = std::make_pair(touch, finger);
    if (auto it = fingers_.find(key); it != fingers_.end()) return it->second;
    // -2 is neither a finger number (0 and up) nor the mouse's -1.
    if (!assign) return -2;
    // Like Unity's finger ids: the lowest number not held by another finger.
    int id = 0;
    // The map is sorted by touch and finger, not by number, so each clash restarts the scan. With
    // 0 and 2 held, 0 clashes, then 1 passes a full scan and is taken.
    for (bool taken = true; taken;) {
        taken = false;
        for (auto& [k, v] : fingers_)
            if (v == id) {
                taken = true;
                ++id;
                break;
            }
    }
    fingers_[key] = id;
    return id;
}

void InputSystem::OnFinger(const SDL_TouchFingerEvent& f) {
    // SDL gives finger positions as fractions of the window: x = 0.5 in a window 540 wide becomes
    // 270 px. The stored size serves when the window is unknown or reports no area.
    Vec2 size = screenSize_;
    if (SDL_Window* w = SDL_GetWindowFromID(f.windowID)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        if (ww > 0 && wh > 0) size = Vec2(float(ww), float(wh));
    }
    Vec2 pos(f.x * size.x, f.y * size.y);
    int id = FingerPointer(f.touchId, f.fingerId, f.type == SDL_FINGERDOWN);
    if (id < 0) return;  // a finger we never saw go down
    if (f.type == SDL_FINGERDOWN)
        PointerDown(id, pos);
    else if (f.type == SDL_FINGERMOTION)
        PointerMove(id, pos);
    else {
        PointerUp(id, pos);
        // The number is free at once although the release is still queued. A new finger may take
        // it before the next frame; its press is queued behind that release and stays there.
        fingers_.erase({f.touchId, f.fingerId});
    }
}

void InputSystem::OnControllerAdded(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    int instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // SDL counts opens of the same controller, so a second open would outlast the single close on
    // removal.
    if (auto it = pads_.find(instance); it != pads_.end() && it->second.controller) return;
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) {
        Log::Warning(std::string("Input: cannot open game controller ") +
                     std::to_string(deviceIndex) + ": " + SDL_GetError());
        return;
    }
    // Device indices shift as devices come and go; later events carry the instance id, so that is
    // the key.
    instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    pads_[instance].controller = gc;
    const char* name = SDL_GameControllerName(gc);
    Log::Info(std::string("Input: game controller connected: ") + (name ? name : "unnamed"));
}

void InputSystem::OnControllerRemoved(int instanceId) {
    auto it = pads_.find(instanceId);
    if (it == pads_.end()) return;
    if (it->second.controller) SDL_GameControllerClose(it->second.controller);
    // The entry keeps its held buttons until PadRemoved is applied. The null handle marks it as
    // gone and stops the destructor from closing it again.
    it->second.controller = nullptr;
    // Its held buttons are released in order with the other events.
    queue_.push_back({.kind = Kind::PadRemoved, .pad = instanceId});
}

bool InputSystem::AnyPadHolds(int button) const {
    for (auto& [id, pad] : pads_)
        if (pad.held[button]) return true;
    return false;
}

// True means the event is finished, even when it was ignored; false means it left the input state
// as it was and can be tried again.
bool InputSystem::Apply(const Event& e, std::vector<int>& pointersChanged) {
    auto pointerChanged = [&](int id) {
        return std::find(pointersChanged.begin(), pointersChanged.end(), id) !=
               pointersChanged.end();
    };
    switch (e.kind) {
        case Kind::Key:
            // One change per key and frame, so a tap shorter than a frame is
            // still held for one frame.
            if (keys_.Held(e.code) != e.down && keys_.ChangedThisFrame(e.code)) return false;
            keys_.Set(e.code, e.down);
            return true;
        case Kind::PadButton: {
            if (e.code < 0 || e.code >= SDL_CONTROLLER_BUTTON_MAX) return true;
            // Checked before the lookup below, which would otherwise create an entry for a pad
            // that is not open or already erased.
            if (e.pad != kInjectedPad && !pads_.count(e.pad)) return true;
            Pad& pad = pads_[e.pad];
            // Pads share one button state, so only a change of the combined state counts. With a
            // button held on two pads, releasing one leaves before and after both true and raises
            // no release.
            bool before = AnyPadHolds(e.code);
            bool old = pad.held[e.code];
            pad.held[e.code] = e.down;
            bool after = AnyPadHolds(e.code);
            if (before != after && buttons_.ChangedThisFrame(e.code)) {
                // Put back so the waiting event finds the pad unchanged. A PadRemoved later in the
                // same walk recomputes the buttons from the pads and would otherwise let the
                // change through early.
                pad.held[e.code] = old;
                return false;
            }
            buttons_.Set(e.code, after);
            return true;
        }
        case Kind::PadAxis:
            if (e.code < 0 || e.code >= SDL_CONTROLLER_AXIS_MAX) return true;
            if (e.pad != kInjectedPad && !pads_.count(e.pad)) return true;
            pads_[e.pad].axes[e.code] = std::clamp(e.value, -1.0f, 1.0f);
            return true;
        case Kind::PadRemoved:
            // An entry that has an open controller again is in use and stays.
            if (auto it = pads_.find(e.pad); it != pads_.end() && !it->second.controller) {
                pads_.erase(it);
                // A button still held on another pad stays held; the others are released.
                for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) buttons_.Set(b, AnyPadHolds(b));
            }
            return true;
        case Kind::PointerDown:
            if (pointerChanged(e.code)) return false;
            pointersChanged.push_back(e.code);
            // Counted only once the press is applied, so a deferred press is not counted twice.
            ++pointerPresses_;
            router_.Down(e.code, e.pos);
            return true;
        case Kind::PointerUp:
            // A release without a press is dropped. One whose press is still waiting does not get
            // here, because OnInput holds it behind that press.
            if (!router_.IsDown(e.code)) return true;
            if (pointerChanged(e.code)) return false;
            pointersChanged.push_back(e.code);
            router_.Up(e.code, e.pos);
            return true;
        case Kind::PointerMove:
            router_.Move(e.code, e.pos);
            return true;
    }
    return true;
}

void InputSystem::OnInput() {
    // The counters advance before any event is applied, so last frame's changes stop matching and
    // each button may change once more.
    keys_.BeginFrame();
    buttons_.BeginFrame();
    std::vector<Event> batch;
    // Router callbacks may feed new events; with the queue emptied first, they cannot grow the
    // vector being walked.
    batch.swap(queue_);
    std::vector<Event> deferred;
    std::vector<int> pointersChanged;
    // Once one event of a key, button or pointer waits, the later ones of the
    // same source wait behind it, keeping their order.
    auto source = [](const Event& e) {
        bool pointer =
            e.kind == Kind::PointerDown || e.kind == Kind::PointerMove || e.kind == Kind::PointerUp;
        // The pad is left out of the pair because all pads feed the same button state.
        return std::make_pair(pointer ? 2 : e.kind == Kind::Key ? 0 : 1, e.code);
    };
    std::vector<std::pair<int, int>> waiting;
    // Down, up, down of one key in a single batch takes three frames: the first down applies now,
    // the up waits and blocks the second down, the next frame applies the up, and the one after
    // that the second down.
    for (const Event& e : batch) {
        auto s = source(e);
        // Axis and removal events bypass the wait: Apply does not defer them, and their pair can
        // equal a button's, as axis 0 and button 0 both give (1, 0).
        bool blocked = e.kind != Kind::PadAxis && e.kind != Kind::PadRemoved &&
                       std::find(waiting.begin(), waiting.end(), s) != waiting.end();
        if (blocked || !Apply(e, pointersChanged)) {
            deferred.push_back(e);
            if (!blocked) waiting.push_back(s);
        }
    }
    // Events fed by handlers during this walk come after the deferred ones.
    deferred.insert(deferred.end(), queue_.begin(), queue_.end());
    queue_.swap(deferred);
}

// Across pads the value furthest from zero wins, so an idle pad does not mask one in use.
float InputSystem::GetAxis(SDL_GameControllerAxis a) const {
    if (a < 0 || a >= SDL_CONTROLLER_AXIS_MAX) return 0;
    float best = 0;
    for (auto& [id, pad] : pads_) {
        float v = pad.axes[a];
        if (a == SDL_CONTROLLER_AXIS_LEFTX || a == SDL_CONTROLLER_AXIS_LEFTY) {
            float x = pad.axes[SDL_CONTROLLER_AXIS_LEFTX], y = pad.axes[SDL_CONTROLLER_AXIS_LEFTY];
            float len = std::sqrt(x * x + y * y);
            // The length of both axes decides, so a diagonal push is not cut per axis. This also
            // keeps a zero length out of the division below.
            if (len <= kDeadZone) continue;
            // Rescale so the stick leaves the dead zone at 0, not with a jump.
            float scaled = std::min(1.0f, (len - kDeadZone) / (1 - kDeadZone));
            // The direction is kept and only the length rescaled: (0.36, 0.48) has length 0.6,
            // scaled to 0.4 / 0.8 = 0.5, so x becomes 0.3.
            v = v / len * scaled;
        } else {
            if (std::fabs(v) <= kDeadZone) continue;
            // Copysign moves either sign toward zero: -0.6 becomes -0.4 / 0.8 = -0.5.
            v = (v - std::copysign(kDeadZone, v)) / (1 - kDeadZone);
        }
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

// The injected pad and a pad waiting for its PadRemoved have no controller and do not count.
int InputSystem::gamepadCount() const {
    int n = 0;
    for (auto& [id, pad] : pads_)
        if (pad.controller) ++n;
    return n;
}

}  // namespace engine
