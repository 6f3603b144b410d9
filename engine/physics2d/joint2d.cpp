#include "engine/physics2d/joint2d.h"

#include "engine/core/field_traits_math.h"
#include "engine/core/type_builder.h"
#include "engine/log/log.h"
#include "engine/physics2d/physics2d_system.h"
#include "engine/physics2d/rigidbody2d.h"

namespace engine {
namespace {
uint64_t NextId() {
    static uint64_t n = 0;
    return ++n;
}
}  // namespace

PA_DEFINE_TYPE(Joint2D, "Joint2D", "engine.Joint2D") {
    b.Field("connectedBody", &Joint2D::connectedBody);
    b.Field("enableCollision", &Joint2D::enableCollision);
    b.Field("anchor", &Joint2D::anchor);
    b.Field("connectedAnchor", &Joint2D::connectedAnchor);
    b.Field("autoConfigureConnectedAnchor", &Joint2D::autoConfigureConnectedAnchor);
}

Joint2D::Joint2D() : id_(NextId()) {}

Joint2D::~Joint2D() {
    if (system_) system_->Remove(this);
}

void Joint2D::OnEnable() {
    system_ = Physics2DSystem::Current();
    if (!system_) {
        Log::Warning(Concat(ToString(), ": 2D physics is not installed in this world"));
        return;
    }
    system_->Add(this);
}

void Joint2D::OnDisable() {
    if (system_) system_->Remove(this);
    system_ = nullptr;
}

}  // namespace engine
