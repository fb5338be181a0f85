/*
 * Judges a level by how it plays: whether what the player must see stays clear of the screen's
 * bars, and whether a run that knows nothing of the level can win it. For the first, a
 * ClearAreaWatch is fed each step of a run, measures the drawn boxes on the screen and folds the
 * steps into ranges, which Lines turns into text. For the second, NaiveWins boots one session and
 * plays it again with each made-up replay from NaiveRuns, some of them adding their jumps while
 * the run goes on. The map file is read on its own for object ids and for the breather property.
 */
#include "game/app/LevelPlayRules.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/app/HeadlessHost.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer2D.h"
#include "engine/scene/World.h"
#include "game/ads/AdManager.h"
#include "game/app/LevelRunner.h"
#include "game/gameplay/BaseLevel.h"
#include "game/gameplay/ClearArea.h"
#include "game/gameplay/GameFinish.h"
#include "game/gameplay/PlayerController.h"
#include "game/gameplay/Tags.h"
#include "game/gameplay/level/LevelProblems.h"
#include "game/gameplay/level/Replay.h"
#include "game/gameplay/level/TiledMapReader.h"
#include "game/gameplay/mechanisms/DragMove.h"
#include "game/gameplay/mechanisms/PlayerTriggerMoveTime.h"
#include "game/gameplay/mechanisms/PointerDown.h"
#include "game/gameplay/mechanisms/Trigger.h"
#include "game/gameplay/mechanisms/TriggerChangePosition.h"
#include "game/gameplay/mechanisms/TriggerStay.h"

using engine::GameObject;

namespace {

// Art seldom fills its box to the edge: a few pixels over the line pass.
constexpr float kSlackPixels = 12;

// The looks of the level's buttons and plates, which the player must see to
// know they are there.
void CollectLooks(const GameObject& o, std::vector<const GameObject*>& looks) {
    // One generic lambda serves four component types, which need only share the names downState
    // and upState. A missing component or look is passed over. Looks are gathered from inactive
    // objects too, since a button may show just one of its two; Walk leaves out whichever is not
    // active.
    auto add = [&](const auto* c) {
        if (!c) return;
        if (auto* d = c->downState.get()) looks.push_back(d);
        if (auto* u = c->upState.get()) looks.push_back(u);
    };
    add(o.GetComponent<Trigger>());
    add(o.GetComponent<TriggerStay>());
    add(o.GetComponent<PlayerTriggerMoveTime>());
    add(o.GetComponent<PointerDown>());
    for (auto& child : o.children()) CollectLooks(*child, looks);
}

// Looks are compared by address, so the list must come from the same object tree, gathered in the
// same step.
bool MustBeSeen(const GameObject& o, const std::vector<const GameObject*>& looks) {
    return Tags::IsHazard(o.tag()) || o.CompareTag(Tags::OtherPlayer) ||
           o.GetComponent<GameFinish>() || o.GetComponent<DragMove>() ||
           o.GetComponent<PointerDown>() || o.GetComponent<TriggerChangePosition>() ||
           std::find(looks.begin(), looks.end(), &o) != looks.end();
}

// The box on the screen (pixels, y down) of what the object draws; false
// when it draws nothing.
bool DrawnBox(const GameObject& o, const engine::Camera& camera, float& left, float& top,
              float& right, float& bottom) {
    // World y points up and screen y down, so the box's upper left corner in the world gives left
    // and top on the screen, and its lower right corner gives right and bottom. The four results
    // are written only when something is drawn; after false they must not be read.
    bool any = false;
    for (engine::Renderer2D* r : o.GetComponentsInChildren<engine::Renderer2D>()) {
        if (!r->enabled() || !r->drawable()) continue;
        engine::Rect b = r->bounds();
        engine::Vec2 a = camera.WorldToScreenPoint({b.x, b.y + b.height});
        engine::Vec2 c = camera.WorldToScreenPoint({b.x + b.width, b.y});
        if (!any) left = a.x, top = a.y, right = c.x, bottom = c.y;
        left = std::min(left, a.x), top = std::min(top, a.y);
        right = std::max(right, c.x), bottom = std::max(bottom, c.y);
        any = true;
    }
    return any;
}

// Visits a parent before its children and stops at an inactive object, which takes its whole
// branch out of the walk.
void Walk(const GameObject& o, const std::function<void(const GameObject&)>& visit) {
    if (!o.activeInHierarchy()) return;
    visit(o);
    for (auto& child : o.children()) Walk(*child, visit);
}

// The numbers come in pairs of first and last step. The list 3, 7, 9, 9 reads as "3-7, 9".
std::string Ranges(const std::vector<uint64_t>& steps) {
    std::string out;
    for (size_t i = 0; i + 1 < steps.size(); i += 2) {
        if (!out.empty()) out += ", ";
        out += std::to_string(steps[i]);
        if (steps[i + 1] != steps[i]) out += "-" + std::to_string(steps[i + 1]);
    }
    return out;
}

}  // namespace

LevelPlayRules::ClearAreaWatch::ClearAreaWatch(const std::string& mapPath)
    : file_(TiledMapReader::MapFile(mapPath)) {
    LevelProblems problems(file_, true);
    auto map = TiledMapReader::Read(mapPath, problems);
    if (!map) return;
    std::unordered_map<std::string, int> uses;
    // An id is kept only for a name that occurs once. For a name shared by several objects it
    // would point at one of them at random, so the loop below drops it and Lines prints the bare
    // name. A map that cannot be read leaves the table empty, and all objects go by name.
    for (const TiledObject& o : map->objects)
        if (!o.name.empty() && ++uses[o.name] == 1) ids_[o.name] = o.id;
    for (auto& [name, n] : uses)
        if (n > 1) ids_.erase(name);
}

void LevelPlayRules::ClearAreaWatch::Note(const std::string& object, const std::string& where,
                                          uint64_t step) {
    auto key = std::make_pair(object, where);
    // The map sorts by name, so order_ remembers when each pair of object and place first came up;
    // Lines reports in that order.
    auto [it, added] = seen_.try_emplace(key);
    if (added) {
        it->second.where = where;
        order_.push_back(key);
    }
    // Extends the last range when the step follows on, ignores a step already noted (two objects
    // may share a name), and otherwise opens a new range. Steps 5, 6, 6, 9 give 5, 5, then 5, 6,
    // no change, and then 5, 6, 9, 9. Steps must arrive in rising order for this to hold.
    std::vector<uint64_t>& steps = it->second.steps;
    if (!steps.empty() && steps.back() + 1 == step)
        steps.back() = step;
    else if (steps.empty() || steps.back() != step)
        steps.insert(steps.end(), {step, step});
}

void LevelPlayRules::ClearAreaWatch::Step(LevelSession& session) {
    BaseLevel* level = session.level();
    engine::Camera* camera = engine::Camera::Main(session.world());
    if (!level || !camera) return;
    // Worked out anew each step from the camera and the description as they are now, as are the
    // looks below, so no pointer to an object is kept from one step to the next.
    const ClearArea area =
        ClearArea::OnScreen(*camera, AdManager::BannerHeight, level->tvLevelDesc.get());
    const engine::PixelRect& view = camera->viewport();
    std::vector<const GameObject*> looks;
    CollectLooks(*level->gameObject(), looks);
    Walk(*level->gameObject(), [&](const GameObject& o) {
        if (!MustBeSeen(o, looks)) return;
        float l, t, r, b;
        if (!DrawnBox(o, *camera, l, t, r, b)) return;
        // Only what is on the screen: the rest is out of view, not hidden.
        l = std::max(l, view.x), r = std::min(r, view.x + view.width);
        t = std::max(t, view.y), b = std::min(b, view.y + view.height);
        // After clipping to the view, a box with no width or height left lies wholly off the
        // screen.
        if (l >= r || t >= b) return;
        // A pool reaches down out of sight; its surface is what warns.
        if (o.CompareTag(Tags::Water)) b = t;
        // With the clear area starting at y 200, a top edge at 190 passes thanks to the slack of
        // 12, and one at 180 is noted. Both tests can hold for one tall object, which then gets a
        // line for each place.
        if (t < area.top - kSlackPixels)
            Note(o.name(), "under the top bar or the description", session.step());
        if (b > area.bottom + kSlackPixels)
            Note(o.name(), "under the controls or the banner", session.step());
    });
}

std::vector<std::string> LevelPlayRules::ClearAreaWatch::Lines() const {
    std::vector<std::string> lines;
    for (const auto& key : order_) {
        const Seen& s = seen_.at(key);
        auto id = ids_.find(key.first);
        std::string object = id == ids_.end()
                                 ? "'" + key.first + "'"
                                 : "'" + LevelProblems::ObjectName(key.first, id->second) + "'";
        lines.push_back(file_ + ": object " + object + ": drawn " + s.where +
                        ", outside the clear area, at steps " + Ranges(s.steps) +
                        " of the solution");
    }
    return lines;
}

std::string LevelPlayRules::NaiveRun::Name() const {
    std::string name = direction > 0 ? "hold right" : "hold left";
    // The obstacle flag wins over the rhythm, so the number of steps is named only for runs
    // without it.
    if (atObstacles) return name + ", jump at each obstacle";
    if (everySteps == 0) return name;
    return name + ", jump every " + std::to_string(everySteps) + " steps";
}

std::vector<LevelPlayRules::NaiveRun> LevelPlayRules::NaiveRuns() {
    // Quick, odd and slow rhythms in steps, then the seconds a player taps
    // at (0.4, 0.6, 0.8 and 1.2 s).
    static constexpr int kRhythms[] = {4, 9, 17, 25, 20, 30, 40, 60};
    std::vector<NaiveRun> runs;
    for (int direction : {1, -1}) {
        // Each direction gets a plain run, one that jumps at obstacles and one for each of the 8
        // rhythms: 10 runs a direction, 20 in all.
        runs.push_back({direction, 0, false});
        runs.push_back({direction, 0, true});
        for (int every : kRhythms) runs.push_back({direction, every, false});
    }
    return runs;
}

namespace {

// Whether a player running this way would jump now: a wall or a hazard just
// ahead, or no ground a step ahead.
bool ObstacleAhead(PlayerController& player, int direction) {
    // The body's box is the union of its solid colliders; triggers are left out, as they reach
    // past what can bump into a wall. The first collider sets the box, and later ones widen it.
    GameObject* body = player.gameObject();
    engine::Rect box;
    bool have = false;
    for (engine::Collider2D* c : body->GetComponents<engine::Collider2D>()) {
        engine::Rect b;
        if (c->isTrigger() || !c->WorldBounds(b)) continue;
        if (!have) box = b;
        float x0 = std::min(box.x, b.x), y0 = std::min(box.y, b.y);
        box = {x0, y0, std::max(box.x + box.width, b.x + b.width) - x0,
               std::max(box.y + box.height, b.y + b.height) - y0};
        have = true;
    }
    // Without a solid collider there is no box to look ahead from, so the run just keeps going.
    if (!have) return false;
    auto& physics = player.world().System<engine::PhysicsWorld>();
    auto others = [&](const engine::Rect& r, bool hazards) {
        for (engine::Collider2D* c : physics.OverlapBoxAll(r)) {
            GameObject* o = c->gameObject();
            // Skips the player's own object, the objects directly under it and the rival, none of
            // which is an obstacle. What remains counts as a hazard whether solid or trigger, or
            // else as ground or wall only when solid and no hazard.
            if (o == body || o->parent() == body || o->CompareTag(Tags::OtherPlayer)) continue;
            if (hazards ? Tags::IsHazard(o->tag()) : !c->isTrigger() && !Tags::IsHazard(o->tag()))
                return true;
        }
        return false;
    };
    const float front = direction > 0 ? box.x + box.width : box.x;
    const float d = float(direction);
    // A wall: a thin box just ahead, above the feet.
    engine::Rect wall{d > 0 ? front + 0.05f : front - 0.45f, box.y + 0.15f, 0.4f,
                      box.height - 0.2f};
    // A hazard within a tile and a half, from a tile below the feet to the head.
    engine::Rect hazard{d > 0 ? front : front - 1.5f, box.y - 1.0f, 1.5f, box.height + 1.0f};
    // Ground half a tile ahead, just under the feet.
    engine::Rect ground{d > 0 ? front + 0.3f : front - 0.5f, box.y - 0.4f, 0.2f, 0.35f};
    // World y points up here. For a box at (0, 0), 1 wide and 2 high, running right, the wall box
    // spans x 1.05 to 1.45 and y 0.15 to 1.95, the hazard box x 1 to 2.5 and y -1 to 2, and the
    // ground box x 1.3 to 1.5 and y -0.4 to -0.05. Running left mirrors these about the box. The
    // last test is negated: it is the lack of ground that calls for a jump.
    return others(wall, false) || others(hazard, true) || !others(ground, false);
}

}  // namespace

std::vector<std::string> LevelPlayRules::NaiveWins(const engine::HostOptions& hostOptions,
                                                   std::shared_ptr<const LevelConfig> level) {
    engine::HeadlessHost host(hostOptions);
    using K = ReplayEvent::Kind;
    std::vector<std::string> wins;
    LevelSession* booted = nullptr;
    host.Boot([&](engine::World& w) { booted = LevelRunner::Boot(w, level, nullptr, nullptr); });
    // The session is held through a Ref, since it may be destroyed during a try; a lost session
    // ends the loop below with the wins found so far.
    engine::Ref<LevelSession> session(booted);
    for (const NaiveRun& run : NaiveRuns()) {
        Replay replay;
        replay.endStep = kNaiveSteps;
        replay.Add({1, run.direction > 0 ? K::RightDown : K::LeftDown, {}});
        // A rhythm of 25 jumps at steps 25, 50 and so on up to 2250, which is kNaiveSteps. The
        // direction key goes down at step 1 and is never let go.
        if (run.everySteps > 0)
            for (uint64_t s = uint64_t(run.everySteps); s <= kNaiveSteps;
                 s += uint64_t(run.everySteps))
                replay.Add({s, K::Jump, {}});
        // A try runs to its outcome, a death's too: the outcome comes on a
        // timer that would reach the next try.
        auto onStep = [&](LevelSession& s) {
            // Jumps for obstacles are added while the try runs. That works because the session
            // holds a pointer to this very replay, and because the event is set for the next step,
            // the current one being over. Only a living player on the ground gets one.
            BaseLevel* l = s.level();
            PlayerController* p = l ? l->Player() : nullptr;
            if (run.atObstacles && p && !p->isDead() && p->isGround() &&
                ObstacleAhead(*p, run.direction))
                replay.Add({s.step() + 1, K::Jump, {}});
            return true;
        };
        LevelSession* s = session.get();
        if (!s) break;
        if (LevelRunner::PlayAgain(host, *s, replay, nullptr, onStep) == LevelOutcome::Success)
            wins.push_back(run.Name());
    }
    return wins;
}

std::string LevelPlayRules::Breather(const std::string& mapPath) {
    LevelProblems problems(TiledMapReader::MapFile(mapPath), true);
    auto map = TiledMapReader::Read(mapPath, problems);
    if (!map || !map->properties || !map->properties->is_array()) return {};
    // Scans for the first breather entry with a string value; one of another type counts as none.
    for (const nlohmann::json& p : *map->properties)
        if (p.is_object() && p.value("name", "") == "breather" && p.contains("value") &&
            p["value"].is_string())
            return p["value"].get<std::string>();
    return {};
}
