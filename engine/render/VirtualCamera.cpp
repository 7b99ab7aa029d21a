/*
 * Pushes the view size, then the followed position plus an offset, onto a Camera; the late update
 * and direct callers share one path.
 */
#include "engine/render/VirtualCamera.h"

#include "engine/render/Camera.h"
#include "engine/render/Transposer.h"
#include "engine/scene/GameObject.h"

namespace lf {

Transposer* VirtualCamera::GetTransposer() const { return GetComponent<Transposer>(); }

void VirtualCamera::LateUpdate() { Apply(); }

void VirtualCamera::Apply() {
    Camera* cam = camera.Get();
    if (!cam) cam = GetComponent<Camera>();
    if (!cam) return;
    cam->orthographicSize = orthographicSize;
    GameObject* target = Follow.Get();
    if (!target) return;
    // Equals the Transposer's own default, so adding an untouched one moves nothing.
    Vec3 offset = {0, 0, -10};
    if (Transposer* t = GetTransposer()) offset = t->followOffset;
    cam->transform().SetPosition(target->transform.position() + offset);
}

}  // namespace lf
