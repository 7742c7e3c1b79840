// The physics step: transforms into Box2D, the solver, positions back out, then the trigger
// overlaps. Triggers are found with our own exact tests over Box2D's broad phase rather than
// from Box2D contacts, because Box2D makes no contact unless one body is dynamic, and our
// characters may be kinematic and our pads static.
#include "platform/physics/physics_world.hpp"

#include <algorithm>
#include <cmath>

#include "platform/objects/game_object.hpp"
#include "platform/physics/physics_world_impl.hpp"

namespace driftwood::platform {

namespace {

constexpr float kMinExtent = 1e-3f;  // a collider scaled to nothing still has a valid shape
constexpr float kSameShape = 1e-5f;  // closer than this, a fixture or static body stays as is
constexpr float kMoved = 1e-4f;      // a transform this far from where we left it was moved by the game
constexpr float kMinMass = 1e-4f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Up to this many carried-by-any pairs, trigger partners are found by a plain pass over bounds.
constexpr std::size_t kPlainSearchPairs = 4096;
constexpr float kSearchSlack = 1e-2f;

b2Vec2 ToB2(glm::vec2 v) {
    return {v.x, v.y};
}
glm::vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}
float AngleOf(glm::vec2 axis) {
    return std::atan2(axis.y, axis.x);
}

bool Far(glm::vec2 a, glm::vec2 b, float eps) {
    return std::abs(a.x - b.x) > eps || std::abs(a.y - b.y) > eps;
}

// The object's own x direction seen from above; its z direction if x points straight up.
glm::vec2 HeadingOf(const glm::mat4& m) {
    glm::vec2 a(m[0].x, m[0].z);
    if (glm::dot(a, a) < 1e-12f) a = glm::vec2(m[2].z, -m[2].x);
    if (glm::dot(a, a) < 1e-12f) return {1.0f, 0.0f};
    return glm::normalize(a);
}

PlaneShape WorldShapeOf(const Collider& c, const PlaneShape& outline) {
    const glm::mat4 m = c.transform().LocalToWorld();
    PlaneShape s = outline;
    const glm::vec4 p = m * glm::vec4(c.center + glm::vec3(s.center.x, 0.0f, s.center.y), 1.0f);
    const float sx = glm::length(glm::vec3(m[0]));
    const float sz = glm::length(glm::vec3(m[2]));
    s.center = {p.x, p.z};
    s.axis = HeadingOf(m);
    if (s.kind == PlaneShape::Kind::Circle)
        s.radius = std::max(s.radius * std::max(sx, sz), kMinExtent);
    else
        s.halfExtents = glm::max(s.halfExtents * glm::vec2(sx, sz), glm::vec2(kMinExtent));
    return s;
}

PlaneShape ToFrame(PlaneShape s, const b2Transform& xf) {
    s.center = FromB2(b2MulT(xf, ToB2(s.center)));
    s.axis = FromB2(b2MulT(xf.q, ToB2(s.axis)));
    return s;
}

PlaneShape FromFrame(PlaneShape s, const b2Transform& xf) {
    s.center = FromB2(b2Mul(xf, ToB2(s.center)));
    s.axis = FromB2(b2Mul(xf.q, ToB2(s.axis)));
    return s;
}

b2Fixture* BuildFixture(Collider& c, b2Body& body, const PlaneShape& local, bool trigger) {
    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef def;
    if (local.kind == PlaneShape::Kind::Circle) {
        circle.m_p = ToB2(local.center);
        circle.m_radius = local.radius;
        def.shape = &circle;
    } else {
        box.SetAsBox(local.halfExtents.x, local.halfExtents.y, ToB2(local.center), AngleOf(local.axis));
        def.shape = &box;
    }
    def.density = 0.0f;   // mass is the Rigidbody's, set directly
    def.friction = 0.0f;  // characters slide along walls
    def.restitution = 0.0f;
    def.isSensor = trigger;
    if (trigger) def.filter.maskBits = 0;  // triggers are ours to track; the solver never sees them
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    return body.CreateFixture(&def);
}

class Collect final : public b2QueryCallback {
  public:
    explicit Collect(std::vector<Collider*>& out) : _out(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
        _out.push_back(reinterpret_cast<Collider*>(fixture->GetUserData().pointer));
        return true;
    }

  private:
    std::vector<Collider*>& _out;
};

template <class T>
void InsertBySequence(std::vector<T*>& list, T* item) {
    auto at = std::lower_bound(list.begin(), list.end(), item,
                               [](const T* x, const T* y) { return x->sequence() < y->sequence(); });
    list.insert(at, item);
}

template <class T>
void EraseBySequence(std::vector<T*>& list, T* item) {
    auto at = std::lower_bound(list.begin(), list.end(), item,
                               [](const T* x, const T* y) { return x->sequence() < y->sequence(); });
    if (at != list.end() && *at == item) list.erase(at);
}

Ref<GameObject> CarrierObject(const Rigidbody* rb) {
    return rb ? Ref<GameObject>(&rb->gameObject()) : Ref<GameObject>();
}

}  // namespace

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld(Engine& engine) : _impl(std::make_unique<Impl>(engine)) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(double dt) {
    _impl->Step(static_cast<float>(dt));
}
void PhysicsWorld::DispatchTriggers() {
    _impl->triggers.Dispatch();
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(glm::vec3 center, float radius) const {
    std::vector<Collider*> out;
    OverlapSphere(center, radius, out);
    return out;
}

void PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, std::vector<Collider*>& out) const {
    out.clear();
    _impl->Query(PlaneShape::Circle({center.x, center.z}, std::max(radius, 0.0f)), out);
}

std::size_t PhysicsWorld::TriggerOverlapCount() const {
    return _impl->triggers.Count();
}

// ---- Impl: registration ----

PhysicsWorld::Impl::Impl(Engine& e) : engine(e) {
    // Sleeping bodies would miss static colliders teleported onto them.
    world.SetAllowSleeping(false);
}

PhysicsWorld::Impl::~Impl() {
    // Normally empty by now (the engine destroys its objects first); the b2World frees the rest.
    for (Collider* c : colliders) c->_body.reset();
    for (Rigidbody* rb : bodies) rb->_body.reset();
}

void PhysicsWorld::Impl::Register(Collider& c) {
    if (c._body) return;
    c._body = std::make_unique<Collider::Body>();
    ++c._registration;
    InsertBySequence(colliders, &c);
    Sync(c);  // queries see it at once, not only after the next step
}

void PhysicsWorld::Impl::Unregister(Collider& c) {
    if (!c._body) return;
    triggers.Forget(c);
    Collider::Body& s = *c._body;
    if (s.fixture && s.fixture->GetBody() != s.staticBody) DropFixture(s);
    if (s.staticBody) world.DestroyBody(s.staticBody);
    EraseBySequence(colliders, &c);
    c._body.reset();
}

void PhysicsWorld::Impl::Register(Rigidbody& rb) {
    if (rb._body) return;
    auto state = std::make_unique<Rigidbody::Body>();
    const glm::mat4 m = rb.transform().LocalToWorld();
    state->written = {m[3].x, m[3].z};
    state->heading = HeadingOf(m);
    b2BodyDef def;
    def.type = rb.isKinematic ? b2_kinematicBody : b2_dynamicBody;
    def.position = ToB2(state->written);
    def.angle = AngleOf(state->heading);
    def.fixedRotation = true;  // rotation belongs to the transform
    def.linearDamping = std::max(rb.drag, 0.0f);
    def.linearVelocity = ToB2(rb._pendingVelocity);
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    state->body = world.CreateBody(&def);
    if (!rb.isKinematic) {
        b2MassData mass{std::max(rb.mass, kMinMass), b2Vec2(0.0f, 0.0f), 0.0f};
        state->body->SetMassData(&mass);
        if (rb._pendingForce != glm::vec2(0.0f))
            state->body->ApplyForceToCenter(ToB2(rb._pendingForce), true);
    }
    rb._pendingVelocity = rb._pendingForce = glm::vec2(0.0f);
    rb._body = std::move(state);
    InsertBySequence(bodies, &rb);
    bodyOn.try_emplace(&rb.gameObject(), &rb);
    ++bodiesVersion;
}

void PhysicsWorld::Impl::Unregister(Rigidbody& rb) {
    if (!rb._body) return;
    // Its colliders turn static (or move to an outer body) at the next sync.
    for (Collider* c : colliders)
        if (c->_body->carrier == &rb) {
            if (c->_body->fixture) DropFixture(*c->_body);
            c->_body->carrier = nullptr;
        }
    world.DestroyBody(rb._body->body);
    EraseBySequence(bodies, &rb);
    auto it = bodyOn.find(&rb.gameObject());
    if (it != bodyOn.end() && it->second == &rb) {
        bodyOn.erase(it);
        for (Rigidbody* other : bodies)
            if (&other->gameObject() == &rb.gameObject()) {
                bodyOn.emplace(&other->gameObject(), other);
                break;
            }
    }
    ++bodiesVersion;
    rb._body.reset();
}

Rigidbody* PhysicsWorld::Impl::CarrierOf(const Collider& c) const {
    Collider::Body* s = c._body.get();
    const std::uint64_t hierarchy = Transform::HierarchyVersion();
    if (s && s->carrierHierarchy == hierarchy && s->carrierBodies == bodiesVersion) return s->carrierFound;
    Rigidbody* found = nullptr;
    for (const Transform* t = &c.transform(); t && !found; t = t->Parent())
        if (auto it = bodyOn.find(&t->gameObject()); it != bodyOn.end()) found = it->second;
    if (s) {
        s->carrierFound = found;
        s->carrierHierarchy = hierarchy;
        s->carrierBodies = bodiesVersion;
    }
    return found;
}

void PhysicsWorld::Impl::DropFixture(Collider::Body& s) {
    s.fixture->GetBody()->DestroyFixture(s.fixture);
    s.fixture = nullptr;
}

// ---- Impl: the step ----

void PhysicsWorld::Impl::Sync(Collider& c) {
    Collider::Body& s = *c._body;
    const PlaneShape outline = c.LocalOutline();
    const bool trigger = c.isTrigger;
    // Most colliders are static pads and walls that never move: same pose, fields and body as
    // at the last sync leave nothing to do (the full path below would change nothing either).
    // An unchanged pose also means no ancestor was re-parented, so with no body added or
    // removed since, the carrier is still none.
    const bool stayedStatic = !s.carrier && s.carrierBodies == bodiesVersion && s.staticBody && s.fixture &&
                              s.fixture->GetBody() == s.staticBody && s.trigger == trigger;
    if (stayedStatic && s.staticPose == c.transform().WorldVersion() && s.staticCenter == c.center &&
        s.staticOutline == outline)
        return;
    // A carried collider whose pose and body stood still since its last sync: the full path
    // would work out the same shape in the same frame and keep the fixture, as here. An
    // unchanged pose means no re-parenting above it either, so the carrier is the same.
    if (s.carrier && s.fixture && s.carrierBodies == bodiesVersion && s.trigger == trigger &&
        s.carriedPose == c.transform().WorldVersion() && s.staticCenter == c.center &&
        s.staticOutline == outline) {
        const b2Transform& xf = s.fixture->GetBody()->GetTransform();
        if (s.fixture->GetBody() == s.carrier->_body->body && xf.p == s.carriedFrom.p &&
            xf.q.s == s.carriedFrom.q.s && xf.q.c == s.carriedFrom.q.c)
            return;
    }
    Rigidbody* carrier = CarrierOf(c);
    const PlaneShape shape = WorldShapeOf(c, outline);
    b2Body* target = nullptr;
    PlaneShape local;
    if (carrier) {
        target = carrier->_body->body;
        if (s.staticBody) {
            if (s.fixture && s.fixture->GetBody() == s.staticBody) s.fixture = nullptr;
            world.DestroyBody(s.staticBody);
            s.staticBody = nullptr;
        }
        local = ToFrame(shape, target->GetTransform());
    } else {
        const b2Vec2 at = ToB2(shape.center);
        const float angle = AngleOf(shape.axis);
        if (!s.staticBody) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = at;
            def.angle = angle;
            s.staticBody = world.CreateBody(&def);
        } else {
            const b2Transform& xf = s.staticBody->GetTransform();
            if (Far(FromB2(xf.p), shape.center, kSameShape) || Far({xf.q.c, xf.q.s}, shape.axis, kSameShape))
                s.staticBody->SetTransform(at, angle);  // carried by a moving object: teleport
        }
        target = s.staticBody;
        local = shape;
        local.center = {0.0f, 0.0f};
        local.axis = {1.0f, 0.0f};
    }
    if (s.fixture &&
        (s.fixture->GetBody() != target || s.trigger != trigger || !NearlyEqual(s.local, local, kSameShape)))
        DropFixture(s);
    if (!s.fixture) {
        s.fixture = BuildFixture(c, *target, local, trigger);
        s.local = local;
        s.trigger = trigger;
    }
    s.carrier = carrier;
    s.world = carrier ? FromFrame(s.local, target->GetTransform()) : shape;
    s.staticPose = carrier ? UINT64_MAX : c.transform().WorldVersion();
    s.carriedPose = carrier ? c.transform().WorldVersion() : UINT64_MAX;
    s.carriedFrom = target->GetTransform();
    s.staticCenter = c.center;
    s.staticOutline = outline;
}

void PhysicsWorld::Impl::BeforeStep(Rigidbody& rb, float dt) {
    Rigidbody::Body& s = *rb._body;
    b2Body* b = s.body;
    const b2BodyType type = rb.isKinematic ? b2_kinematicBody : b2_dynamicBody;
    if (b->GetType() != type) b->SetType(type);
    const float damping = std::max(rb.drag, 0.0f);
    if (b->GetLinearDamping() != damping) b->SetLinearDamping(damping);

    const glm::mat4 m = rb.transform().LocalToWorld();
    const glm::vec2 position(m[3].x, m[3].z);
    const glm::vec2 heading = HeadingOf(m);
    const bool turned = Far(heading, s.heading, kSameShape);
    s.heading = heading;
    s.gliding = false;
    if (s.moveQueued) {
        const b2Vec2 target(s.moveTarget.x, s.moveTarget.z);
        if (rb.isKinematic) {
            // Moving by velocity for one step lets the kinematic body push what it meets.
            if (turned) b->SetTransform(b->GetPosition(), AngleOf(heading));
            s.heldVelocity = b->GetLinearVelocity();
            s.gliding = true;
            b->SetLinearVelocity((1.0f / dt) * (target - b->GetPosition()));
        } else {
            b->SetTransform(target, AngleOf(heading));
        }
    } else {
        const bool moved = Far(position, s.written, kMoved);
        if (moved || turned) b->SetTransform(moved ? ToB2(position) : b->GetPosition(), AngleOf(heading));
    }
    if (!s.gliding &&
        Has(rb.constraints, RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ)) {
        b2Vec2 v = b->GetLinearVelocity();
        if (Has(rb.constraints, RigidbodyConstraints::FreezePositionX)) v.x = 0.0f;
        if (Has(rb.constraints, RigidbodyConstraints::FreezePositionZ)) v.y = 0.0f;
        b->SetLinearVelocity(v);
    }
    s.stepStart = b->GetPosition();
}

void PhysicsWorld::Impl::AfterStep(Rigidbody& rb) {
    Rigidbody::Body& s = *rb._body;
    b2Body* b = s.body;
    if (s.gliding) {
        b->SetTransform(b2Vec2(s.moveTarget.x, s.moveTarget.z), b->GetAngle());
        b->SetLinearVelocity(s.heldVelocity);
    } else if (Has(rb.constraints,
                   RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ)) {
        // Contacts may still have nudged a frozen axis.
        b2Vec2 p = b->GetPosition();
        b2Vec2 v = b->GetLinearVelocity();
        if (Has(rb.constraints, RigidbodyConstraints::FreezePositionX)) p.x = s.stepStart.x, v.x = 0.0f;
        if (Has(rb.constraints, RigidbodyConstraints::FreezePositionZ)) p.y = s.stepStart.y, v.y = 0.0f;
        if (p != b->GetPosition()) b->SetTransform(p, b->GetAngle());
        b->SetLinearVelocity(v);
    }
    const b2Vec2 p = b->GetPosition();
    Transform& t = rb.transform();
    if (s.moveQueued) {
        t.SetPosition({p.x, s.moveTarget.y, p.y});
        s.moveQueued = false;
    } else if (p != s.stepStart) {
        glm::vec3 w = t.Position();
        w.x = p.x;
        w.z = p.y;
        t.SetPosition(w);
    }
    s.written = FromB2(p);
}

void PhysicsWorld::Impl::Step(float dt) {
    if (dt <= 0.0f) return;
    for (Rigidbody* rb : bodies) BeforeStep(*rb, dt);
    for (Collider* c : colliders) Sync(*c);
    // Fixture changes and type changes reset Box2D's mass; ours is the Rigidbody's.
    for (Rigidbody* rb : bodies) {
        b2Body* b = rb->_body->body;
        const float mass = std::max(rb->mass, kMinMass);
        if (b->GetType() == b2_dynamicBody && b->GetMass() != mass) {
            b2MassData data{mass, b2Vec2(0.0f, 0.0f), 0.0f};
            b->SetMassData(&data);
        }
    }
    world.Step(dt, kVelocityIterations, kPositionIterations);
    for (Rigidbody* rb : bodies) AfterStep(*rb);
    for (Collider* c : colliders) {
        Collider::Body& s = *c->_body;
        if (s.carrier && s.fixture) s.world = FromFrame(s.local, s.fixture->GetBody()->GetTransform());
    }
    FindTriggerPairs();
}

void PhysicsWorld::Impl::FindTriggerPairs() {
    // Two colliders on one carrier (or two static ones) never pair, so every pair has a carried
    // side: only carried colliders look for partners, however many pads and zones lie about.
    // Overlaps is symmetric and decides; the search only has to offer every collider whose shape
    // might touch, so the pairs are the ones every trigger asking for itself would find.
    std::vector<TriggerPairs::Pair>& now = _pairs;
    now.clear();
    auto consider = [&](Collider* c, const Collider::Body& s, Collider* other) {
        if (other == c) return;
        const Collider::Body& o = *other->_body;
        if (!s.trigger && !o.trigger) return;
        if (s.carrier == o.carrier) return;
        if (o.carrier && other->sequence() < c->sequence()) return;  // found from its side
        if (!Overlaps(s.world, o.world)) return;
        now.push_back({c, other, CarrierObject(s.carrier), CarrierObject(o.carrier)});
    };
    std::size_t carried = 0;
    for (Collider* c : colliders)
        if (c->_body->fixture && c->_body->carrier) ++carried;
    if (carried * colliders.size() <= kPlainSearchPairs) {
        // A small world: a pass over plain bounds costs less than Box2D's tree walks. The bounds
        // are widened past any rounding, so no overlapping shape is left out.
        _boxes.clear();
        _carriedBoxes.clear();
        for (Collider* c : colliders) {
            const Collider::Body& s = *c->_body;
            if (!s.fixture) continue;
            const PlaneBounds b = s.world.Bounds();
            if (s.carrier) _carriedBoxes.push_back(_boxes.size());
            _boxes.push_back({b.min - kSearchSlack, b.max + kSearchSlack, c});
        }
        for (const std::size_t i : _carriedBoxes) {
            const Box& box = _boxes[i];
            const Collider::Body& s = *box.collider->_body;
            for (const Box& other : _boxes)
                if (other.min.x <= box.max.x && box.min.x <= other.max.x && other.min.y <= box.max.y &&
                    box.min.y <= other.max.y)
                    consider(box.collider, s, other.collider);
        }
    } else {
        for (Collider* c : colliders) {
            const Collider::Body& s = *c->_body;
            if (!s.fixture || !s.carrier) continue;
            const PlaneBounds bounds = s.world.Bounds();
            _found.clear();
            Collect collect(_found);
            world.QueryAABB(&collect, b2AABB{ToB2(bounds.min), ToB2(bounds.max)});
            for (Collider* other : _found) consider(c, s, other);
        }
    }
    triggers.Update(now);
}

void PhysicsWorld::Impl::Query(const PlaneShape& shape, std::vector<Collider*>& out) const {
    const PlaneBounds bounds = shape.Bounds();
    _found.clear();
    Collect collect(_found);
    world.QueryAABB(&collect, b2AABB{ToB2(bounds.min), ToB2(bounds.max)});
    for (Collider* c : _found)
        if (Overlaps(shape, c->_body->world)) out.push_back(c);
    std::sort(out.begin(), out.end(),
              [](const Collider* a, const Collider* b) { return a->sequence() < b->sequence(); });
}

}  // namespace driftwood::platform

#if !defined(__EMSCRIPTEN__) && defined(__linux__)
// Box2D times every step and island for b2World::GetProfile, which we never read: two clock
// reads per timer, thousands a second late in a run. The shared libbox2d calls these through
// its PLT, so our definitions stand in for them. The web build links Box2D statically and keeps
// its own.
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const {
    return 0.0f;
}
#endif
