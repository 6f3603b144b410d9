/*
 * Scrolls a content rect within a view rect by dragging, inertia or a normalized position. Both
 * are measured in the view's local space, and CalculateOffset tells how far content moved by some
 * delta must shift to cover the view again. A left press stops the motion, and a drag places the
 * content relative to where it stood at its start. LateUpdate springs or coasts the content while
 * no drag runs, samples its velocity while one does, and reports position changes.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>

#include "engine/core/field_traits_math.h"
#include "engine/core/transform.h"
#include "engine/core/type_builder.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"

namespace engine {

template <>
struct EnumNames<MovementType> {
    static const std::vector<std::pair<const char*, MovementType>>& Table() {
        static const std::vector<std::pair<const char*, MovementType>> t = {
            {"Unrestricted", MovementType::Unrestricted},
            {"Elastic", MovementType::Elastic},
            {"Clamped", MovementType::Clamped}};
        return t;
    }
};

PA_DEFINE_TYPE(ScrollRect, "ScrollRect", "engine.ScrollRect") {
    b.Field("content", &ScrollRect::content);
    b.Field("viewport", &ScrollRect::viewport);
    b.Field("horizontal", &ScrollRect::horizontal);
    b.Field("vertical", &ScrollRect::vertical);
    b.Field("movementType", &ScrollRect::movementType);
    b.Field("elasticity", &ScrollRect::elasticity);
    b.Field("inertia", &ScrollRect::inertia);
    b.Field("decelerationRate", &ScrollRect::decelerationRate);
    b.Field("onValueChanged", &ScrollRect::onValueChanged);
    b.Method("verticalNormalizedPosition", &ScrollRect::set_verticalNormalizedPosition);
    b.Method("horizontalNormalizedPosition", &ScrollRect::set_horizontalNormalizedPosition);
}

namespace {

// How far content may show past its edge for a given pull. The result grows ever more slowly and
// stays below the view size: a pull of 100 in a view of 400 gives about 48. A view without a
// positive size gives 0.
float RubberDelta(float overStretching, float viewSize) {
    if (!(viewSize > 0)) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           Mathf::Sign(overStretching);
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps an elasticity of 0 from dividing by zero.
    smoothTime = std::fmax(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x), so a long frame still decays towards the target.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // A step that would pass the target ends on it, with velocity 0.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

}  // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

ScrollRect::Extent ScrollRect::ViewBounds() const {
    RectTransform* v = View();
    if (!v) return {};
    Rect r = v->rect();
    return {r.min(), r.max()};
}

ScrollRect::Extent ScrollRect::ContentBounds() const {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return {};
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    Transform* vt = v->transform();
    Vector2 mn{Mathf::Infinity, Mathf::Infinity},
        mx{Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    for (const Vector3& w : corners) {
        // Going through world space takes in the content's own scale and rotation, so its bounds
        // compare directly with the view's.
        Vector3 p = vt->InverseTransformPoint(w);
        mn = Vector2::Min(mn, {p.x, p.y});
        mx = Vector2::Max(mx, {p.x, p.y});
    }
    // Content smaller than the view counts as view-sized, grown around its pivot.
    Extent view = ViewBounds();
    Vector2 size = mx - mn, center = (mn + mx) * 0.5f, pivot = c->pivot();
    for (int i = 0; i < 2; ++i) {
        float excess = view.size()[i] - size[i];
        if (excess > 0) {
            // The growth is shared out by the pivot. Content from -50 to 50 with pivot 1 in a view
            // of 400 becomes -350 to 50, so the edge at the pivot stays put.
            center[i] -= excess * (pivot[i] - 0.5f);
            size[i] = view.size()[i];
        }
    }
    return {center - size * 0.5f, center + size * 0.5f};
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Extent c = ContentBounds(), v = ViewBounds();
    bool enabled[2] = {horizontal, vertical};
    for (int i = 0; i < 2; ++i) {
        if (!enabled[i]) continue;
        float mn = c.min[i] + delta[i], mx = c.max[i] + delta[i];
        float minOffset = v.min[i] - mn, maxOffset = v.max[i] - mx;
        // A gap has opened at the low edge. With the view from -200 to 200 and content from -300
        // to 300, a delta of 150 puts the low edge at -150, and the offset is -50. The small
        // tolerance ignores rounding.
        if (minOffset < -0.001f)
            offset[i] = minOffset;
        else if (maxOffset > 0.001f)
            offset[i] = maxOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 now = c->anchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position != now) c->set_anchoredPosition(position);
}

float ScrollRect::NormalizedAlong(int axis) const {
    Extent c = ContentBounds(), v = ViewBounds();
    float hidden = c.size()[axis] - v.size()[axis];
    // Nothing is hidden, so there is no range to divide by and the answer is one end or the other.
    if (hidden <= 0) return v.min[axis] > c.min[axis] + 0.001f ? 1.0f : 0.0f;
    return (v.min[axis] - c.min[axis]) / hidden;
}

void ScrollRect::SetNormalizedAlong(float value, int axis) {
    RectTransform* ct = content.Get();
    // A NaN would pass the distance test below and spoil the content's position.
    if (!ct || std::isnan(value)) return;
    Extent c = ContentBounds(), v = ViewBounds();
    float hidden = c.size()[axis] - v.size()[axis];
    // The inverse of NormalizedAlong: 0 lines up the low edges and 1 the high ones. The value is
    // not clamped, and the move is written directly, so it also works on an axis whose scrolling
    // is switched off.
    float wantedMin = v.min[axis] - value * hidden;
    float move = wantedMin - c.min[axis];
    if (std::fabs(move) <= 0.01f) return;
    Vector2 ap = ct->anchoredPosition();
    ap[axis] += move;
    ct->set_anchoredPosition(ap);
    // Otherwise leftover speed would carry the content away from the position just set.
    velocity[axis] = 0;
}

bool ScrollRect::LocalPoint(const PointerEventData& e, Vector2& out) const {
    RectTransform* v = View();
    if (!v) return false;
    auto* canvas = gameObject()->GetComponentInParent<Canvas>();
    const Camera* cam = canvas ? canvas->rootCanvas()->eventCamera() : nullptr;
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(*v, e.position, cam, out);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button == InputButton::Left) velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (e.button != InputButton::Left || !c || !isActiveAndEnabled()) return;
    // From the press, so the content stays under the finger past the drag threshold.
    PointerEventData atPress = e;
    atPress.position = e.pressPosition;
    if (!LocalPoint(atPress, pointerStart_)) return;
    contentStart_ = c->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* c = content.Get();
    if (!dragging_ || e.button != InputButton::Left || !c || !isActiveAndEnabled()) return;
    Vector2 local;
    if (!LocalPoint(e, local)) return;
    // Measured from the start of the drag each time, not added up per event, so rounding does not
    // accumulate.
    Vector2 position = contentStart_ + (local - pointerStart_);
    Vector2 offset = CalculateOffset(position - c->anchoredPosition());
    // This puts the content back at its edge; elastic movement then lets part of the pull out
    // again. Pulled 100 past the low edge of a view of 400, the offset is -100 and the content
    // ends about 48 past it.
    position += offset;
    if (movementType == MovementType::Elastic) {
        Vector2 view = ViewBounds().size();
        for (int i = 0; i < 2; ++i)
            if (offset[i] != 0) position[i] -= RubberDelta(offset[i], view[i]);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    // The velocity is left alone, so LateUpdate can coast on from the drag's speed.
    if (e.button == InputButton::Left) dragging_ = false;
}

void ScrollRect::OnDisable() {
    // A drag cut off by disabling must not resume, nor old speed carry on, once the component is
    // enabled again.
    dragging_ = false;
    velocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    // Unscaled time keeps scrolling alive while game time is slowed or paused.
    float dt = World::Current().time().unscaledDeltaTime;
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vector2() || velocity != Vector2())) {
        Vector2 position = c->anchoredPosition();
        for (int i = 0; i < 2; ++i) {
            // Past an edge the spring takes over from inertia, starting with the current velocity.
            if (movementType == MovementType::Elastic && offset[i] != 0) {
                float speed = velocity[i];
                position[i] =
                    SmoothDamp(position[i], position[i] + offset[i], speed, elasticity, dt);
                velocity[i] = std::fabs(speed) < 1 ? 0 : speed;
            } else if (inertia) {
                // The rate is the share of speed left after one second: at 0.25 and a dt of 0.5
                // the factor is 0.5, so 800 drops to 400 and the content moves 200. Speeds under 1
                // are cut to 0, since decay alone would trail on.
                velocity[i] *= std::pow(decelerationRate, dt);
                if (std::fabs(velocity[i]) < 1) velocity[i] = 0;
                position[i] += velocity[i] * dt;
            } else {
                velocity[i] = 0;
            }
        }
        if (movementType == MovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    Vector2 now = c->anchoredPosition();
    if (dragging_ && inertia && dt > 0 && hasPrevious_) {
        Vector2 fresh = (now - previous_) / dt;
        // Blending evens out jerky pointer input: a dt of 0.02 takes a fifth of the fresh speed,
        // and from 0.1 up it replaces the old one.
        velocity = Vector2::LerpUnclamped(velocity, fresh, Mathf::Clamp01(dt * 10));
    }
    // Comparing positions also catches moves made by drags, setters or other code; the first pass
    // has nothing to compare and reports nothing.
    if (hasPrevious_ && now != previous_)
        onValueChanged.Invoke({NormalizedAlong(0), NormalizedAlong(1)});
    previous_ = now;
    hasPrevious_ = true;
}

}  // namespace engine
