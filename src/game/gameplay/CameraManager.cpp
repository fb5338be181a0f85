/*
 * Holds the follow camera and the lens sizes that leave room for the banner strip. Awake finds or
 * builds the camera, Start measures its viewport and computes the sizes, and a level then hands
 * over its target and polygon, at which point the larger lens takes effect. The order matters:
 * before Start both sizes are -1 and the strip's height is 0, so a polygon set that early leaves
 * the lens unchanged.
 */
#include "game/gameplay/CameraManager.h"

#include <cmath>
#include <sstream>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera2D.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasScaler.h"
#include "game/ads/AdManager.h"
#include "game/core/LogUtils.h"
#include "game/gameplay/BannerAdaptation.h"
#include "game/ui/UIPanelManager.h"

TRAPWISE_REGISTER_COMPONENT(CameraManager)

using engine::FollowCamera2D;

namespace {
// "1920", "108.6": as a person reads the numbers.
std::string Number(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
}  // namespace

void CameraManager::Awake() {
    BaseManager<CameraManager>::Awake();
    // A duplicate must not build a camera, and a reference that is already set is kept.
    if (!IsInstance() || virtualCamera) return;
    // A boot scene that names no follow camera gets one on its main camera.
    FollowCamera2D* follow = gameObject()->GetComponentInChildren<FollowCamera2D>(true);
    if (!follow) {
        engine::GameObject* host = nullptr;
        // Looks at direct children only; if several carry the tag, the last one is used.
        for (auto& child : gameObject()->children())
            if (child->CompareTag("MainCamera")) host = child.get();
        if (!host) {
            host = world().CreateObject("Main Camera", gameObject());
            host->SetTag("MainCamera");
        }
        if (!host->GetComponent<engine::Camera>()) host->AddComponent<engine::Camera>();
        follow = host->AddComponent<FollowCamera2D>();
    }
    virtualCamera = follow;
}

void CameraManager::Start() {
    GeneratorBannerAdapter();
}

float CameraManager::ReferenceWidth() const {
    const engine::CanvasScaler* scaler = nullptr;
    if (auto* panels = UIPanelManager::Instance())
        scaler = panels->gameObject()->GetComponentInChildren<engine::CanvasScaler>(true);
    // Without a panel manager, a scaler or a positive reference width, the camera's own constant
    // stands in.
    if (scaler && scaler->referenceResolution.x > 0) return scaler->referenceResolution.x;
    return engine::Camera::kReferenceWidth;
}

void CameraManager::GeneratorBannerAdapter() {
    FollowCamera2D* follow = virtualCamera.get();
    if (!follow) return;
    engine::Camera* camera = follow->targetCamera();
    engine::PixelRect screen = camera ? camera->viewport()
                                      : engine::PixelRect{0, 0, engine::Camera::kReferenceWidth,
                                                          engine::Camera::kReferenceHeight};
    // Compute takes whole pixels; rounding turns 1919.9 into 1920, where a plain cast would give
    // 1919.
    int H = int(std::lround(screen.height));
    int W = int(std::lround(screen.width));
    // The lens size read here is the base of the enlargement. Running this again after
    // SetBoundingShape2D has set the lens would start from the enlarged size and add the strip
    // twice.
    BannerAdaptation a = BannerAdaptation::Compute(H, W, ReferenceWidth(), AdManager::BannerHeight,
                                                   follow->lensOrthographicSize());
    _noBannerOrthographicSize = a.noBannerOrthographicSize;
    _showBannerOrthographicSize = a.showBannerOrthographicSize;
    LogUtils::Log("heightResolution: " + Number(a.heightResolution));
    LogUtils::Log("pixelUnit " + Number(a.pixelUnit));
    bannerHeightUnit_ = a.bannerHeightUnit;
}

void CameraManager::SetFollow(engine::Transform* target) {
    if (auto* follow = virtualCamera.get()) {
        // The target is set first, so that the snap goes to the new one.
        follow->Follow(target);
        follow->SnapToTarget();
    }
}

void CameraManager::SetBoundingShape2D(engine::PolygonCollider2D* polygon) {
    FollowCamera2D* bounds = confiner ? confiner.get() : virtualCamera.get();
    if (bounds) {
        if (polygon) {
            std::vector<engine::Vec2> points = polygon->points();
            // The points do not include the collider's offset, so it is added here: (1, 2) with
            // offset (0, 3) becomes (1, 5).
            for (auto& p : points) p += polygon->offset();
            bounds->SetBoundingShape2D(std::move(points), &polygon->transform());
        } else {
            bounds->ClearBoundingShape();
        }
    }
    FollowCamera2D* follow = virtualCamera.get();
    // Both sizes stay at -1 until they are computed. The stored size is set outright rather than
    // multiplied, so loading level after level does not widen the view further.
    if (follow && _noBannerOrthographicSize > 0 && _showBannerOrthographicSize > 0)
        follow->SetLensOrthographicSize(_showBannerOrthographicSize);
}

bool CameraManager::Deserialize(engine::FieldReader& reader) {
    FollowCamera2D* follow = nullptr;
    FollowCamera2D* bounds = nullptr;
    // Both fields are read before either is assigned, so a failed read changes neither.
    if (!reader.ReadComponent("virtualCamera", follow) || !reader.ReadComponent("confiner", bounds))
        return false;
    if (follow) virtualCamera = follow;
    if (bounds) confiner = bounds;
    return true;
}
