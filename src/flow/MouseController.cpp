/*
 * Turns one press and release of the left button into a drag vector in the world. A press that
 * hits a collider stores the object, the height and the distance of the hit; the release reads the
 * mouse again against that stored plane and hands the difference to the object's car. The release
 * relies on what an earlier press has stored.
 */
#include "flow/MouseController.h"

#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "flow/CarController.h"

void MouseController::Update() {
    if (Input::GetMouseButtonDown(0))
        Press();
    else if (Input::GetMouseButtonUp(0))
        Release();
}

void MouseController::Press() {
    Log::Info("鼠标左键按下");
    Camera* camera = Camera::main();
    if (!camera) return;
    RaycastHit hit;
    if (!Physics::Raycast(camera->ScreenPointToRay(Input::mousePosition()), Physics::kInfinity,
                          Physics::kDefaultRaycastLayers, hit))
        return;
    GameObject& object = hit.collider->gameObject();
    Log::Info("hit" + object.name());
    GO = WeakRef<GameObject>(&object);
    pressHeight = hit.point.y;
    pressDistance = hit.distance;
    // Comes after the two lines above because MouseOnPressPlane reads both values.
    originWorldPosition = MouseOnPressPlane();
}

void MouseController::Release() {
    Log::Info("鼠标左键弹出");
    targetWorldPosition = MouseOnPressPlane();
    mouseDirection = targetWorldPosition - originWorldPosition;
    GameObject* object = GO.get();
    CarController* car = object ? object->GetComponent<CarController>() : nullptr;
    if (car)
        car->GetMoveDirection(mouseDirection);
    else
        Log::Info("脚本不存在");
}

Vector3 MouseController::MouseOnPressPlane() const {
    Camera* camera = Camera::main();
    if (!camera) return Vector3(0.0f);
    const Ray ray = camera->ScreenPointToRay(Input::mousePosition());
    // A ray along the plane never crosses it: the point at the press's distance stands in.
    if (std::abs(ray.direction.y) < 1e-4f) return ray.origin + ray.direction * pressDistance;
    // Solves origin.y + t * direction.y = pressHeight for t: origin height 10, direction.y -0.5
    // and pressHeight 0 give t = 20.
    return ray.origin + ray.direction * ((pressHeight - ray.origin.y) / ray.direction.y);
}
