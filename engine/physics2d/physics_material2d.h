#pragma once
// Surface properties of a collider, loadable as a nested record in scenes:
// "sharedMaterial": {"friction": 0.4, "bounciness": 0}.
namespace engine {

struct PhysicsMaterial2D {
    using IsRecord = void;
    float friction = 0.4f;
    float bounciness = 0.0f;

    template <typename V>
    void Visit(V&& v) {
        v("friction", friction);
        v("bounciness", bounciness);
    }
    friend bool operator==(const PhysicsMaterial2D& a, const PhysicsMaterial2D& b) {
        return a.friction == b.friction && a.bounciness == b.bounciness;
    }
};

}  // namespace engine
