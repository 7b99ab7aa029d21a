#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace lf {

using namespace physics_detail;

namespace {

constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;
constexpr float kMoveEpsilon = 1e-5f;

bool Near(float a, float b) { return std::fabs(a - b) <= kMoveEpsilon * std::max(1.0f, std::fabs(a)); }

// The world frame of a body: its object's position and rotation, never its scale.
Affine FrameOf(const Transform& t) {
    Vec3 p = t.position();
    return Affine::Make(Vec3(p.x, p.y, 0), t.rotation(), Vec3(1, 1, 1));
}

float Area(const Vec2* p, int count) {
    float a = 0;
    for (int i = 0; i < count; ++i) {
        const Vec2& u = p[i];
        const Vec2& v = p[(i + 1) % count];
        a += u.x * v.y - v.x * u.y;
    }
    return a / 2;
}

// A Box2D shape for an outline; false when it is degenerate (no area, no radius).
bool MakeShape(const Vec2* points, int count, float radius, b2PolygonShape& poly, b2CircleShape& circle,
               const b2Shape*& out) {
    if (count == 1) {
        if (!(radius >= 0) || !std::isfinite(radius)) return false;
        circle.m_p.Set(points[0].x, points[0].y);
        circle.m_radius = radius;
        out = &circle;
        return true;
    }
    if (!(std::fabs(Area(points, count)) > 1e-8f)) return false;
    // Box2D welds corners closer than half its linear slop and cannot build a
    // polygon from what is left (a shape scaled down to almost nothing).
    const float weld = 0.5f * b2_linearSlop;
    for (int i = 0; i < count; ++i) {
        const Vec2 d = points[(i + 1) % count] - points[i];
        if (!(d.x * d.x + d.y * d.y > weld * weld)) return false;
    }
    b2Vec2 v[4];
    for (int i = 0; i < count; ++i) v[i].Set(points[i].x, points[i].y);
    poly.Set(v, count);
    out = &poly;
    return true;
}

float CoreRadius(const b2Shape* s) { return s->GetType() == b2Shape::e_circle ? s->m_radius : 0.0f; }

// Exact overlap of two shapes, ignoring Box2D's polygon skin.
bool ShapesOverlap(const b2Shape* a, const b2Transform& xa, const b2Shape* b, const b2Transform& xb) {
    b2DistanceInput in;
    in.proxyA.Set(a, 0);
    in.proxyB.Set(b, 0);
    in.transformA = xa;
    in.transformB = xb;
    in.useRadii = false;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance <= CoreRadius(a) + CoreRadius(b) + 1e-5f;
}

}  // namespace

bool ShapeKey::operator==(const ShapeKey& o) const {
    if (count != o.count || trigger != o.trigger || layer != o.layer || friction != o.friction ||
        bounciness != o.bounciness || !Near(radius, o.radius))
        return false;
    for (int i = 0; i < count; ++i)
        if (!Near(points[i].x, o.points[i].x) || !Near(points[i].y, o.points[i].y)) return false;
    return true;
}

bool ContactRecorder::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    ColliderProxy* pa = ProxyOf(a);
    ColliderProxy* pb = ProxyOf(b);
    if (pa && pb) {
        int la = pa->key.layer, lb = pb->key.layer;
        if (la >= 0 && la < 32 && lb >= 0 && lb < 32 && ((ignoreMatrix[la] >> lb) & 1u)) return false;
    }
    return b2ContactFilter::ShouldCollide(a, b);
}

void ContactRecorder::Record(b2Contact* contact, bool begin) {
    ColliderProxy* pa = ProxyOf(contact->GetFixtureA());
    ColliderProxy* pb = ProxyOf(contact->GetFixtureB());
    if (!pa || !pb) return;
    ContactEvent e;
    e.begin = begin;
    e.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    e.a = pa->owner;
    e.b = pb->owner;
    if (!e.trigger) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        int n = contact->GetManifold()->pointCount;
        if (n > 0) {
            b2Vec2 p = wm.points[0];
            if (n > 1) p = 0.5f * (wm.points[0] + wm.points[1]);
            e.point = {p.x, p.y};
            e.normal = {wm.normal.x, wm.normal.y};
        }
    }
    events.push_back(std::move(e));
}

PhysicsSystem::PhysicsSystem() : _w(std::make_unique<WorldState>()) {
    _w->world.SetContactListener(&_w->recorder);
    _w->world.SetContactFilter(&_w->recorder);
    _current = this;
}

PhysicsSystem::~PhysicsSystem() {
    for (auto& b : _w->bodies)
        if (Rigidbody2D* rb = b->owner.Get()) rb->_proxy = nullptr;
    for (auto& c : _w->colliders)
        if (Collider2D* col = c->owner.Get()) col->_proxy = nullptr;
    _w->world.SetContactListener(nullptr);
    _w->world.SetContactFilter(nullptr);
    if (_current == this) _current = nullptr;
}

PhysicsSystem* PhysicsSystem::Install(Engine& engine) {
    if (auto* s = engine.GetSystem<PhysicsSystem>()) return s;
    return engine.AddSystem(std::make_unique<PhysicsSystem>());
}

Vec2 PhysicsSystem::gravity() const {
    b2Vec2 g = _w->world.GetGravity();
    return {g.x, g.y};
}

void PhysicsSystem::SetGravity(Vec2 g) {
    _w->world.SetGravity(b2Vec2(g.x, g.y));
    for (auto& b : _w->bodies) b->body->SetAwake(true);
}

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    auto set = [&](int x, int y) {
        if (ignore) _w->recorder.ignoreMatrix[x] |= 1u << y;
        else _w->recorder.ignoreMatrix[x] &= ~(1u << y);
    };
    set(a, b);
    set(b, a);
    // Existing contacts are re-filtered on the next step.
    for (b2Body* b = _w->world.GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (_w->recorder.ignoreMatrix[a] >> b) & 1u;
}

size_t PhysicsSystem::BodyCount() const { return _w->bodies.size(); }
size_t PhysicsSystem::ColliderCount() const { return _w->colliders.size(); }

// ------------------------------------------------------------------ bodies ----

namespace {

void UpdateMass(BodyProxy& p, const Rigidbody2D& rb) {
    b2Body* body = p.body;
    body->ResetMassData();
    if (body->GetType() != b2_dynamicBody) return;
    b2MassData md;
    body->GetMassData(&md);
    float mass = rb.mass() > 0 ? rb.mass() : 1.0f;
    if (md.mass > 0) {
        float k = mass / md.mass;
        md.mass = mass;
        md.I *= k;
    } else {
        md.mass = mass;
        md.center.SetZero();
        md.I = rb.freezeRotation() ? 0 : mass * 0.05f;
    }
    body->SetMassData(&md);
}

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic: return b2_dynamicBody;
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}

}  // namespace

void PhysicsSystem::AddBody(Rigidbody2D& rb) {
    if (rb._proxy) return;
    auto proxy = std::make_unique<BodyProxy>();
    proxy->owner = &rb;
    const Transform& t = rb.transform();
    Vec3 p = t.position();
    b2BodyDef def;
    def.type = ToB2(rb._type);
    def.position.Set(p.x, p.y);
    def.angle = t.rotation() / kRadToDeg;
    def.gravityScale = rb._gravityScale;
    def.enabled = rb._simulated;
    def.fixedRotation = rb._freezeRotation;
    def.linearDamping = rb._linearDrag;
    def.angularDamping = rb._angularDrag;
    def.linearVelocity.Set(rb._pendingVelocity.x, rb._pendingVelocity.y);
    def.angularVelocity = rb._pendingAngularVelocity / kRadToDeg;
    proxy->body = _w->world.CreateBody(&def);
    proxy->lastPosition = p.xy();
    proxy->lastRotation = t.rotation();
    UpdateMass(*proxy, rb);
    rb._proxy = proxy.get();
    _w->bodies.push_back(std::move(proxy));
    _attachDirty = true;
}

void PhysicsSystem::RemoveBody(Rigidbody2D& rb) {
    BodyProxy* p = rb._proxy;
    if (!p) return;
    b2Vec2 v = p->body->GetLinearVelocity();
    rb._pendingVelocity = {v.x, v.y};
    rb._pendingAngularVelocity = p->body->GetAngularVelocity() * kRadToDeg;
    // Its colliders lose their fixtures now and find a new home at the next sync.
    for (auto& c : _w->colliders)
        if (c->attached == p) {
            if (c->fixture) p->body->DestroyFixture(c->fixture);
            c->fixture = nullptr;
            c->attached = nullptr;
            c->built = false;
        }
    _w->world.DestroyBody(p->body);
    rb._proxy = nullptr;
    std::erase_if(_w->bodies, [p](const std::unique_ptr<BodyProxy>& b) { return b.get() == p; });
    _attachDirty = true;
}

// --------------------------------------------------------------- colliders ----

void PhysicsSystem::AddCollider(Collider2D& c) {
    if (c._proxy) return;
    auto proxy = std::make_unique<ColliderProxy>();
    proxy->owner = &c;
    c._proxy = proxy.get();
    _w->colliders.push_back(std::move(proxy));
    _attachDirty = true;
}

void PhysicsSystem::RemoveCollider(Collider2D& c) {
    ColliderProxy* p = c._proxy;
    if (!p) return;
    if (p->fixture && p->attached) p->attached->body->DestroyFixture(p->fixture);
    if (p->staticBody) _w->world.DestroyBody(p->staticBody);
    if (p->attached)
        if (Rigidbody2D* rb = p->attached->owner.Get()) UpdateMass(*p->attached, *rb);
    c._proxy = nullptr;
    std::erase_if(_w->colliders, [p](const std::unique_ptr<ColliderProxy>& x) { return x.get() == p; });
}

void PhysicsSystem::SyncTransforms() {
    WorldState& w = *_w;
    // Bodies whose objects were moved by code are teleported.
    for (auto& bp : w.bodies) {
        Rigidbody2D* rb = bp->owner.Get();
        if (!rb) continue;
        const Transform& t = rb->transform();
        Vec2 p = t.position().xy();
        float r = t.rotation();
        if (!Near(p.x, bp->lastPosition.x) || !Near(p.y, bp->lastPosition.y) || !Near(r, bp->lastRotation)) {
            bp->body->SetTransform(b2Vec2(p.x, p.y), r / kRadToDeg);
            bp->body->SetAwake(true);
            bp->lastPosition = p;
            bp->lastRotation = r;
        }
    }
    // Colliders: find their body, follow their objects, rebuild changed shapes.
    for (auto& cp : w.colliders) {
        Collider2D* c = cp->owner.Get();
        if (!c) continue;
        BodyProxy* target = nullptr;
        for (const GameObject* o = &c->gameObject(); o && !target; o = o->parent())
            if (o->roleBits() & Rigidbody2D::kRole)
                if (Rigidbody2D* rb = o->GetComponent<Rigidbody2D>(); rb && rb->_proxy) target = rb->_proxy;
        if (target != cp->attached || (!target && !cp->staticBody)) {
            if (cp->fixture && cp->attached) {
                cp->attached->body->DestroyFixture(cp->fixture);
                if (Rigidbody2D* rb = cp->attached->owner.Get()) UpdateMass(*cp->attached, *rb);
            }
            cp->fixture = nullptr;
            if (target && cp->staticBody) {
                w.world.DestroyBody(cp->staticBody);
                cp->staticBody = nullptr;
            }
            if (!target) {
                b2BodyDef def;
                def.type = b2_staticBody;
                cp->staticBody = w.world.CreateBody(&def);
                cp->lastPosition = {NAN, NAN};
            }
            cp->attached = target;
            cp->built = false;
        }
        const Transform& frameOf = target ? target->owner->transform() : c->transform();
        if (!target) {
            Vec2 p = frameOf.position().xy();
            float r = frameOf.rotation();
            if (!Near(p.x, cp->lastPosition.x) || !Near(p.y, cp->lastPosition.y) || !Near(r, cp->lastRotation)) {
                cp->staticBody->SetTransform(b2Vec2(p.x, p.y), r / kRadToDeg);
                cp->lastPosition = p;
                cp->lastRotation = r;
            }
        }
        ShapeKey key;
        c->WorldOutline(key.points, key.count, key.radius);
        Affine toBody = FrameOf(frameOf).Inverse();
        for (int i = 0; i < key.count; ++i) key.points[i] = toBody.Apply(Vec3(key.points[i].x, key.points[i].y, 0)).xy();
        key.trigger = c->isTrigger;
        key.layer = c->gameObject().layer;
        key.friction = c->friction;
        key.bounciness = c->bounciness;
        if (cp->built && key == cp->key) continue;

        b2Body* body = target ? target->body : cp->staticBody;
        if (cp->fixture) body->DestroyFixture(cp->fixture);
        cp->fixture = nullptr;
        cp->key = key;
        cp->built = true;
        b2PolygonShape poly;
        b2CircleShape circle;
        const b2Shape* shape = nullptr;
        if (MakeShape(key.points, key.count, key.radius, poly, circle, shape)) {
            b2FixtureDef def;
            def.shape = shape;
            def.density = 1;
            def.friction = key.friction;
            def.restitution = key.bounciness;
            def.isSensor = key.trigger;
            def.userData.pointer = reinterpret_cast<uintptr_t>(cp.get());
            cp->fixture = body->CreateFixture(&def);
        }
        if (target)
            if (Rigidbody2D* rb = target->owner.Get()) UpdateMass(*target, *rb);
    }
    _attachDirty = false;
}

void PhysicsSystem::Simulate(float seconds) {
    SyncTransforms();
    if (seconds > 0) _w->world.Step(seconds, 8, 3);
    // Objects follow their moving bodies.
    for (auto& bp : _w->bodies) {
        Rigidbody2D* rb = bp->owner.Get();
        if (!rb || bp->body->GetType() == b2_staticBody || !bp->body->IsEnabled()) continue;
        Transform& t = rb->transform();
        b2Vec2 p = bp->body->GetPosition();
        Vec3 cur = t.position();
        if (!Near(cur.x, p.x) || !Near(cur.y, p.y)) t.SetPosition(Vec3(p.x, p.y, cur.z));
        if (!rb->_freezeRotation) {
            float deg = bp->body->GetAngle() * kRadToDeg;
            if (!Near(t.rotation(), deg)) t.SetRotation(deg);
        }
        bp->lastPosition = t.position().xy();
        bp->lastRotation = t.rotation();
    }
}

void PhysicsSystem::FixedStep(Engine&, float dt) {
    _accumulator += dt;
    int steps = 0;
    while (_accumulator >= fixedTimeStep - 1e-9 && steps < maxStepsPerFrame) {
        Simulate(static_cast<float>(fixedTimeStep));
        _accumulator -= fixedTimeStep;
        ++steps;
    }
    if (steps == maxStepsPerFrame) _accumulator = std::fmod(_accumulator, fixedTimeStep);  // drop a backlog
    if (steps == 0) SyncTransforms();
    DispatchContacts();
}

// ---------------------------------------------------------------- contacts ----

namespace {

Vec2 VelocityOf(const Collider2D& c) {
    Rigidbody2D* rb = c.attachedRigidbody();
    return rb ? rb->velocity() : Vec2{};
}

void Deliver(Collider2D& self, Collider2D& other, const ContactEvent& e, Vec2 normal) {
    std::vector<Ref<Component>> handlers;
    auto collect = [&](GameObject& o) {
        for (auto& comp : o.components())
            if (ComponentCast<ICollisionHandler2D>(comp.get())) handlers.emplace_back(comp.get());
    };
    collect(self.gameObject());
    if (Rigidbody2D* rb = self.attachedRigidbody(); rb && &rb->gameObject() != &self.gameObject())
        collect(rb->gameObject());
    for (auto& h : handlers) {
        Component* comp = h.Get();
        if (!comp || !comp->isActiveAndEnabled() || comp->IsBeingDestroyed()) continue;
        auto* handler = ComponentCast<ICollisionHandler2D>(comp);
        if (e.trigger) {
            if (e.begin) handler->OnTriggerEnter2D(other);
            else handler->OnTriggerExit2D(other);
        } else {
            Collision2D col;
            col.collider = &other;
            col.otherCollider = &self;
            col.rigidbody = other.attachedRigidbody();
            col.gameObject = &other.gameObject();
            col.point = e.point;
            col.normal = normal;
            col.relativeVelocity = VelocityOf(other) - VelocityOf(self);
            if (e.begin) handler->OnCollisionEnter2D(col);
            else handler->OnCollisionExit2D(col);
        }
    }
}

}  // namespace

void PhysicsSystem::DispatchContacts() {
    // Handlers may add or remove shapes, which records more contacts: those wait for the next frame.
    std::vector<ContactEvent> events;
    events.swap(_w->recorder.events);
    for (const ContactEvent& e : events) {
        Collider2D* a = e.a.Get();
        Collider2D* b = e.b.Get();
        if (!a || !b) continue;  // one side is gone: there is no pair to report
        // A collider taken out of the world by an earlier handler starts no new contact
        // (a coin collected by the hero's first collider is not collected again by his second).
        auto live = [&] { return e.a.Get() && e.b.Get() && (!e.begin || (a->IsInWorld() && b->IsInWorld())); };
        if (!live()) continue;
        Deliver(*a, *b, e, e.normal * -1.0f);
        if (!live()) continue;
        Deliver(*b, *a, e, e.normal);
    }
}

// ----------------------------------------------------------------- queries ----

int PhysicsSystem::OverlapShape(const Vec2* points, int count, float radius, const ContactFilter2D& filter,
                                const Collider2D* exclude, std::vector<Collider2D*>& results) {
    SyncTransforms();
    b2PolygonShape poly;
    b2CircleShape circle;
    const b2Shape* shape = nullptr;
    if (count <= 0 || !MakeShape(points, count, radius, poly, circle, shape)) return 0;
    b2AABB box;
    box.lowerBound.Set(points[0].x - radius, points[0].y - radius);
    box.upperBound.Set(points[0].x + radius, points[0].y + radius);
    for (int i = 1; i < count; ++i) {
        box.lowerBound = b2Min(box.lowerBound, b2Vec2(points[i].x, points[i].y));
        box.upperBound = b2Max(box.upperBound, b2Vec2(points[i].x, points[i].y));
    }
    struct Collect : b2QueryCallback {
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* f) override {
            found.push_back(f);
            return true;
        }
    } collect;
    _w->world.QueryAABB(&collect, box);
    b2Transform identity;
    identity.SetIdentity();
    int added = 0;
    for (b2Fixture* f : collect.found) {
        ColliderProxy* p = ProxyOf(f);
        Collider2D* c = p ? p->owner.Get() : nullptr;
        if (!c || c == exclude || !c->isActiveAndEnabled()) continue;
        if (!filter.layerMask.Contains(c->gameObject().layer)) continue;
        if (f->IsSensor() && !filter.useTriggers) continue;
        if (!f->GetBody()->IsEnabled()) continue;
        if (!ShapesOverlap(shape, identity, f->GetShape(), f->GetBody()->GetTransform())) continue;
        if (std::find(results.begin(), results.end(), c) != results.end()) continue;
        results.push_back(c);
        ++added;
    }
    return added;
}

int PhysicsSystem::OverlapCollider(const Collider2D& collider, const ContactFilter2D& filter,
                                   std::vector<Collider2D*>& results) {
    Vec2 pts[4];
    int count = 0;
    float radius = 0;
    collider.WorldOutline(pts, count, radius);
    return OverlapShape(pts, count, radius, filter, &collider, results);
}

}  // namespace lf
