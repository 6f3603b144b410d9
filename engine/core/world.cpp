/*
 * Owns a scene's objects and components and drives them through one frame after another. Creation,
 * cloning and scene building first link objects without callbacks, and RefreshComponent then runs
 * Awake, OnEnable and OnDisable as activity demands. Step runs the phases in a fixed order:
 * callbacks go through sorted, cached component lists, and Start runs in two passes. Destruction
 * only flags and queues; memory is released in FlushDestroyed near the end of the frame, so raw
 * pointers held during a phase stay usable. Cached lists and lookups depend on change counters, so
 * code that alters links, activity or enabled state directly must also announce the change.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/core/change_epochs.h"
#include "engine/core/field_traits.h"
#include "engine/core/scene_library.h"
#include "engine/core/transform.h"
#include "engine/core/world_threads.h"
#include "engine/data/load_fast_paths.h"
#include "engine/input/input.h"
#include "engine/log/log.h"
#include "engine/prefs/prefs.h"

namespace engine {
namespace {
// The constructor saves the former value in previous_ and the destructor puts it back, so nested
// worlds have to be destroyed in reverse order of creation.
World* g_current = nullptr;
}

namespace {
// The answers of FindObjectsOfType, kept while the hierarchy stands still:
// the frame's systems ask for the same types every frame.
struct FoundOfType {
    // The epochs::Hierarchy() value under which the list was gathered; the list is served only
    // while the two are equal.
    uint64_t at = 0;
    std::vector<Component*> found;
};
using FoundKey = std::tuple<const World*, const TypeInfo*, bool>;
// One map serves all worlds, which is why the world's address is part of the key. It comes first
// in the tuple, so the entries of one world lie next to each other.
std::map<FoundKey, FoundOfType>& FoundCache() {
    static std::map<FoundKey, FoundOfType> cache;
    return cache;
}
}  // namespace

World::World() : input_(std::make_unique<InputSystem>()), threads_(std::make_unique<WorldThreads>()) {
    epochs::HierarchyChanged();  // caches of another world at this address are stale
    previous_ = g_current;
    g_current = this;
}

// Worker threads end first, then tasks, then the objects go. No OnDisable or OnDestroy is called
// from here; a world that should deliver them has to go through Quit beforehand.
World::~World() {
    threads_->Shutdown();  // no job outlives the world
    if (!quitting_) {
        quitting_ = true;
        // Tear down without callbacks into game code that may already be gone.
        tasks_.StopAll();
    }
    // Slots are given up in a pass of their own, so by the time the first object is freed none of
    // the world's objects is still registered.
    for (auto& [ptr, obj] : owned_) {
        for (auto& c : obj->components_) ObjectRegistry::Release(c->slot());
        ObjectRegistry::Release(obj->slot());
    }
    owned_.clear();
    epochs::HierarchyChanged();
    auto& found = FoundCache();
    // A null type with false forms the lowest key of this world, so the loop starts at its first
    // entry and stops at the first key of another world.
    auto it = found.lower_bound(FoundKey{this, nullptr, false});
    while (it != found.end() && std::get<0>(it->first) == this) it = found.erase(it);
    g_current = previous_;
}

World& World::Current() {
    // Throws rather than returning null; code that can run without a world uses CurrentOrNull.
    if (!g_current) throw MissingReference("No engine world is running");
    return *g_current;
}
World* World::CurrentOrNull() { return g_current; }

void World::Guard(const Object* who, const char* what, FunctionRef<void()> call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::Exception(Concat(who ? who->ToString() : std::string("<none>"), " ", what, ": ", e.what()));
    } catch (...) {
        Log::Exception(Concat(who ? who->ToString() : std::string("<none>"), " ", what, ": unknown error"));
    }
}

// Pairs with ObjectRegistry::Release, which has to be called before the object is freed. The epoch
// moves too, so cached lookups are gathered again after each creation.
void World::Register(Object* object) {
    epochs::HierarchyChanged();
    object->slot_ = ObjectRegistry::Add(object, object->generation_);
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(const std::string& name, GameObject* parent, size_t components) {
    // The owned_ map holds the owning pointer of each game object, children included; parent_ and
    // children_ are plain links. Freeing a parent therefore does not free its children, and
    // FlushDestroyed erases a whole subtree entry by entry.
    auto owned = std::make_unique<GameObject>(name);
    GameObject* object = owned.get();
    Register(object);
    owned_.emplace(object, std::move(owned));
    // The transform is built here and not through CreateComponentRaw, so it is the first entry of
    // components_ and never enters the behaviour list.
    auto transform = std::make_unique<Transform>();
    transform->gameObject_ = object;
    transform->sequence_ = ++sequence_;
    Register(transform.get());
    object->transform_ = transform.get();
    // Only a capacity hint, for callers that know how many components will follow; a wrong number
    // costs a reallocation at most.
    object->components_.reserve(components);
    object->components_.push_back(std::move(transform));
    // A destroyed parent counts as none, and the new object becomes a scene root.
    if (parent && !parent->destroyed()) {
        object->parent_ = parent;
        parent->children_.push_back(object);
    } else {
        LinkAsRoot(object, false);
    }
    return object;
}

// CreateObject first links the object as a scene root, so it is taken off again and parked.
// Lookups, Quit and scene unloading walk only scene and kept roots and therefore pass asset roots
// by.
GameObject* World::CreateAssetRoot(const std::string& name) {
    GameObject* object = CreateObject(name);
    Unlink(object);
    object->detached_ = true;
    assetRoots_.push_back(object);
    return object;
}

// Attaches a component without running any callback. The caller must follow with a refresh once
// the object is complete, as AddComponent does at once and Instantiate does for a whole clone.
Component* World::CreateComponentRaw(GameObject* object, const TypeInfo& type) {
    if (!type.factory) {
        Log::Warning("Component type cannot be created: " + type.name);
        return nullptr;
    }
    std::unique_ptr<Component> made = type.factory();
    Component* component = made.get();
    component->gameObject_ = object;
    // Creation numbers only grow and are unique within the world, which makes the order of
    // RunsBefore total.
    component->sequence_ = ++sequence_;
    Register(component);
    object->components_.push_back(std::move(made));
    // Comes after sequence_ is set, because the sorted insertion compares by it.
    AddBehaviour(component);
    return component;
}

// On an active object Awake and OnEnable have already run when this returns, and Start follows in
// a later start pass. The component may have destroyed itself in its Awake; the pointer then stays
// allocated until the next flush.
Component* World::AddComponent(GameObject* object, const TypeInfo& type) {
    if (!object || object->destroyed()) {
        Log::Error("AddComponent on a destroyed object");
        return nullptr;
    }
    if (!type.factory) {
        Log::Error("Cannot add component of abstract type " + type.name);
        return nullptr;
    }
    // The comparison is by exact type, so a component of a derived class does not block adding its
    // base. A transform is refused here too, since each object gets one at creation.
    if (type.single || &type == &Transform::StaticType()) {
        for (auto& c : object->components_)
            if (!c->destroyed() && &c->Type() == &type) {
                Log::Error(Concat("Can't add component '", type.name, "' to ", object->name(),
                                  " because such a component is already added to the game object!"));
                return nullptr;
            }
    }
    Component* component = CreateComponentRaw(object, type);
    if (component) RefreshComponent(component);
    return component;
}

// Lower execution order first, then the older component. For example, order -10 with creation
// number 9 runs before order 0 with number 3, and two of order 0 run in the order of their
// numbers.
bool World::RunsBefore(const Component* a, const Component* b) {
    const int oa = a->Type().executionOrder, ob = b->Type().executionOrder;
    return oa != ob ? oa < ob : a->sequence_ < b->sequence_;
}

// On the fast path the component waits in addedBehaviours_, so whoever reads behaviours_ must call
// SettleBehaviours first. Otherwise it is inserted at its sorted place right away.
void World::AddBehaviour(Component* component) {
    if (!component->ReceivesCallbacks()) return;
    if (g_loadFastPaths) {
        addedBehaviours_.push_back(component);  // put in place when the list is next read
    } else {
        behaviours_.insert(std::upper_bound(behaviours_.begin(), behaviours_.end(), component, RunsBefore),
                           component);
    }
    // Makes each phase rebuild its member list, and with it settle waiting additions, the next
    // time it runs.
    ++behavioursVersion_;
}

namespace {
// Writes `items` to out[0..n) ordered by `orderOf`, keeping their order
// within one execution order, as a stable sort by order would: counted into
// place for the few orders a scene uses. False, with `out` untouched, past
// kMostOrders distinct orders.
template <typename Item, typename OrderOf, typename ComponentOf>
bool PlaceByOrder(const std::vector<Item>& items, OrderOf orderOf, ComponentOf componentOf, Component** out) {
    // Few enough for plain arrays on the stack and a linear search per item.
    constexpr size_t kMostOrders = 16;
    int orders[kMostOrders];
    size_t counts[kMostOrders];
    size_t distinct = 0;
    for (const Item& item : items) {
        const int order = orderOf(item);
        size_t i = 0;
        while (i < distinct && orders[i] != order) ++i;
        if (i == distinct) {
            // The first pass only counts, so giving up here leaves the output untouched and the
            // caller free to sort in another way.
            if (distinct == kMostOrders) return false;
            orders[distinct] = order;
            counts[distinct++] = 0;
        }
        ++counts[i];
    }
    // Each order's first place, the orders ascending.
    size_t starts[kMostOrders];
    // An order starts after all items of lower orders. Items with orders 0, -5, 0, 10 give counts
    // of 2, 1 and 1 for 0, -5 and 10, and so starts of 1, 0 and 3.
    for (size_t i = 0; i < distinct; ++i) {
        size_t before = 0;
        for (size_t j = 0; j < distinct; ++j)
            if (orders[j] < orders[i]) before += counts[j];
        starts[i] = before;
    }
    // Each start moves on as it is used, so items of equal order land in input order: with starts
    // 1, 0 and 3 the two items of order 0 go to places 1 and 2. The inner search needs no bound,
    // since the first pass recorded each order; orderOf must therefore answer the same both times.
    for (const Item& item : items) {
        const int order = orderOf(item);
        size_t i = 0;
        while (orders[i] != order) ++i;
        out[starts[i]++] = componentOf(item);
    }
    return true;
}
}  // namespace

// A scene's components go into the ordered list in one merge, rather than
// each moving the list's tail. The order is total (creation numbers are
// unique), so the list comes out as one insertion at a time makes it.
void World::SettleBehaviours() {
    if (addedBehaviours_.empty()) return;
    // A single addition is placed by binary search, without the key buffer or the merge.
    if (addedBehaviours_.size() == 1) {
        Component* c = addedBehaviours_[0];
        behaviours_.insert(std::upper_bound(behaviours_.begin(), behaviours_.end(), c, RunsBefore), c);
    } else {
        // Sorted by their keys, read once each.
        struct Keyed {
            int order;
            uint64_t sequence;
            Component* component;
        };
        std::vector<Keyed> keyed;
        keyed.reserve(addedBehaviours_.size());
        bool bySequence = true;  // added in creation order (as a load adds them)
        for (Component* c : addedBehaviours_) {
            // Compares with the key added just before, so one step backwards clears the flag for
            // good. Placing by order alone is only right while this holds, because it never looks
            // at creation numbers.
            bySequence = bySequence && (keyed.empty() || keyed.back().sequence < c->sequence_);
            keyed.push_back({c->Type().executionOrder, c->sequence_, c});
        }
        // Already in creation order, a sort by order alone that keeps that
        // order gives what the sort by order and creation number gives.
        const auto settled = static_cast<std::ptrdiff_t>(behaviours_.size());
        // PlaceByOrder writes straight into the tail, so the room must exist beforehand; the new
        // entries are null until then.
        behaviours_.resize(behaviours_.size() + keyed.size());
        bool placed = g_loadFastPaths && bySequence &&
                      PlaceByOrder(keyed, [](const Keyed& k) { return k.order; },
                                   [](const Keyed& k) { return k.component; }, behaviours_.data() + settled);
        if (!placed) {
            // Drops the null tail again before the sorted components are appended, or the merge
            // would compare null pointers.
            behaviours_.resize(static_cast<size_t>(settled));
            std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
                return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
            });
            for (const Keyed& k : keyed) behaviours_.push_back(k.component);
        }
        // Both halves are sorted by now: the settled part by invariant, the tail by the step
        // above. With nothing settled before, the tail already is the whole list.
        if (settled > 0)
            std::inplace_merge(behaviours_.begin(), behaviours_.begin() + settled, behaviours_.end(), RunsBefore);
    }
    // Without this the same components would be merged in again at the next call.
    addedBehaviours_.clear();
}

// Brings one component's callbacks in line with its state: Awake at the first
// moment its object is active, OnEnable/OnDisable as it becomes (in)active
// and enabled. State is re-read before each call, so callbacks may change it.
void World::RefreshComponent(Component* c) {
    if (c->destroyed() || !c->ReceivesCallbacks()) return;
    GameObject* go = c->gameObject_;
    // An inactive object ends the refresh here, so a component that never wakes gets no OnEnable
    // either. The flag is set before the call, so that a refresh caused from inside Awake does not
    // run Awake a second time.
    if (!c->awoken_) {
        if (!go->activeInHierarchy()) return;
        c->awoken_ = true;
        Guard(c, "Awake", [c] { c->Awake(); });
        // Awake may destroy its own component, which must not be enabled afterwards.
        if (c->destroyed()) return;
    }
    // enabledCalled_ records that OnEnable was issued without a matching OnDisable yet. Acting
    // only on a difference between it and `want` keeps the two callbacks in strict alternation,
    // however often a refresh is asked for.
    bool want = go->activeInHierarchy() && c->enabled_;
    if (want && !c->enabledCalled_) {
        // Flag and version change before the callback runs, so that a nested refresh sees the new
        // state and the phase snapshots, which depend on this flag, are not reused.
        c->enabledCalled_ = true;
        CallStateChanged();
        // Tells RunStartPass that something may have become ready; without it the pass would
        // return early and Start would be put off.
        ++enabledCount_;
        // started_ keeps a re-enabled component from starting twice, and startPending_ keeps one
        // that is toggled before its Start from being queued twice.
        if (!c->started_ && !c->startPending_) {
            c->startPending_ = true;
            startPending_.push_back(c);
        }
        Guard(c, "OnEnable", [c] { c->OnEnable(); });
    } else if (!want && c->enabledCalled_) {
        c->enabledCalled_ = false;
        CallStateChanged();
        Guard(c, "OnDisable", [c] { c->OnDisable(); });
    }
}

// Appends without clearing `out`, parents before their children. Destroyed and inactive objects
// are included, so callers filter for themselves.
void World::PreOrder(GameObject* root, std::vector<GameObject*>& out) const {
    out.push_back(root);
    for (GameObject* child : root->children_) PreOrder(child, out);
}

// Objects are collected first because callbacks may relink or create objects while the loop runs.
// Those destroyed on the way stay allocated until the flush and are skipped by their flag.
void World::RefreshSubtree(GameObject* root) {
    std::vector<GameObject*> objects;
    PreOrder(root, objects);
    for (GameObject* g : objects) {
        if (g->destroyed()) continue;
        bool active = g->activeInHierarchy();
        // Tasks of an object that went inactive stop before its components get OnDisable.
        if (!active) tasks_.StopAllOnObject(g);
        // Copied because a callback may add components and move the vector. The copy is made when
        // the object's turn comes, so it includes what callbacks of earlier objects added.
        std::vector<Component*> list;
        for (auto& c : g->components_) list.push_back(c.get());
        for (Component* c : list) RefreshComponent(c);
    }
}

void World::SetActive(GameObject* object, bool value) {
    // Setting the present value does nothing, so a repeated call runs no callbacks.
    if (!object || object->destroyed() || object->activeSelf_ == value) return;
    object->activeSelf_ = value;
    // Announced before the callbacks, so that a FindObjectsOfType from inside them already sees
    // the new activity.
    epochs::HierarchyChanged();
    RefreshSubtree(object);
}

// Only this component is refreshed, as the enabled flag has no effect on children. On an inactive
// object the value is stored and takes effect when the object becomes active.
void World::SetEnabled(Component* component, bool value) {
    if (!component || component->destroyed() || component->enabled_ == value) return;
    component->enabled_ = value;
    epochs::HierarchyChanged();
    RefreshComponent(component);
}

// Leaves the object without a parent and in no root list, so the caller has to link it again or
// free it. The detached_ and keptRoot_ flags keep their values.
void World::Unlink(GameObject* object) {
    epochs::HierarchyChanged();
    if (object->transform_) object->transform_->MarkRelinked();
    auto drop = [object](std::vector<GameObject*>& list) {
        auto it = std::find(list.begin(), list.end(), object);
        if (it != list.end()) list.erase(it);
    };
    if (object->parent_) {
        drop(object->parent_->children_);
        object->parent_ = nullptr;
    } else {
        // A root is searched for in all three lists rather than trusting the flags; `drop` ignores
        // a list that does not contain it.
        drop(sceneRoots_);
        drop(keptRoots_);
        drop(assetRoots_);
    }
}

// Does not remove the object from where it was linked before; without a prior removal it would
// appear in two lists.
void World::LinkAsRoot(GameObject* object, bool kept, int index) {
    epochs::HierarchyChanged();
    if (object->transform_) object->transform_->MarkRelinked();
    object->parent_ = nullptr;
    object->keptRoot_ = kept;
    auto& list = kept ? keptRoots_ : sceneRoots_;
    // A negative index, or one past the end, appends: in a list of three, index 3 inserts at the
    // end as well, while 4 and -1 take the append branch.
    if (index < 0 || index > static_cast<int>(list.size())) list.push_back(object);
    else list.insert(list.begin() + index, object);
}

void World::SetParent(GameObject* child, GameObject* parent, bool worldPositionStays) {
    if (!child || child->destroyed()) return;
    if (parent && parent->destroyed()) parent = nullptr;
    // Walks up from the new parent to its root. Meeting the child on the way, the parent itself
    // included, means the link would close a loop, on which every recursive walk would run without
    // end.
    for (GameObject* p = parent; p; p = p->parent_)
        if (p == child) {
            Log::Error("Cannot make an object a child of itself or of its descendants");
            return;
        }
    // Only a non-null parent ends the call here. A root that is given a null parent goes on and
    // moves to the end of its root list.
    if (child->parent_ == parent && parent) return;
    // Both answers depend on the present root, so they are taken before Unlink cuts the child off.
    bool wasKept = child->kept();
    bool isAsset = std::find(assetRoots_.begin(), assetRoots_.end(), child->root()) != assetRoots_.end();
    // Called while the old parent is still linked; its counterpart AfterParentChange runs once the
    // new links stand.
    child->transform_->BeforeParentChange(parent, worldPositionStays);
    Unlink(child);
    child->detached_ = false;
    if (parent) {
        child->parent_ = parent;
        parent->children_.push_back(child);
    } else if (isAsset) {
        assetRoots_.push_back(child);
        child->detached_ = true;
    } else {
        // A kept object detached to the root stays kept.
        LinkAsRoot(child, wasKept);
    }
    child->transform_->AfterParentChange();
    // The new ancestors may change whether the subtree is active, so its callbacks are brought in
    // line last, with all links in place.
    RefreshSubtree(child);
}

void World::SetSiblingIndex(GameObject* object, int index) {
    if (!object || object->destroyed()) return;
    // An asset root has neither a parent nor the kept flag, so it is looked up among the scene
    // roots, is not found there, and the call ends without effect.
    std::vector<GameObject*>* list = object->parent_ ? &object->parent_->children_
                                     : object->keptRoot_ ? &keptRoots_
                                                         : &sceneRoots_;
    auto it = std::find(list->begin(), list->end(), object);
    if (it == list->end()) return;
    list->erase(it);
    // Clamped after the removal, against the shortened list: in a list of three, index 5 becomes
    // 2, which is the last place.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, object);
    epochs::HierarchyChanged();
}

// Moves a scene root to the list that UnloadScene does not touch; its children come along as part
// of the subtree. Objects with a parent are refused with a warning.
void World::KeepAcrossScenes(GameObject* object) {
    if (!object || object->destroyed()) return;
    if (object->parent_) {
        Log::Warning("KeepAcrossScenes only works for root objects: " + object->name());
        return;
    }
    if (object->keptRoot_) return;
    auto it = std::find(sceneRoots_.begin(), sceneRoots_.end(), object);
    // Asset roots are in neither scene list, so for them the call does nothing.
    if (it == sceneRoots_.end()) return;
    // LinkAsRoot only adds, so the object is taken off the scene list here.
    sceneRoots_.erase(it);
    LinkAsRoot(object, true);
}

// ---------------------------------------------------------------- instantiate

GameObject* World::Instantiate(const GameObject* original, GameObject* parent) {
    // Copy, link, then wake. Awake and OnEnable of the active parts have run when this returns,
    // while Start waits for the next start pass.
    GameObject* root = CloneRaw(original);
    if (!root) return nullptr;
    AttachRoot(root, parent);
    RefreshSubtree(root);
    return root;
}

GameObject* World::Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                               GameObject* parent) {
    GameObject* root = CloneRaw(original);
    if (!root) return nullptr;
    AttachRoot(root, parent);
    // The pose is set after the parent is linked and before the refresh, so Awake and OnEnable
    // already see the final place.
    root->transform_->SetPositionAndRotation(position, rotation);
    root->transform_->MarkPosePlaced();
    RefreshSubtree(root);
    return root;
}

// Returns a parked, detached copy on which no callback has run. The caller must pass it to
// AttachRoot and refresh it, as both forms of Instantiate do.
GameObject* World::CloneRaw(const GameObject* original) {
    if (!original || original->destroyed()) {
        Log::Error("The object you want to instantiate is null.");
        return nullptr;
    }
    // Maps each original object, transform and component to its copy, so that field copying can
    // turn references inside the tree into references inside the clone.
    CopyContext ctx;
    // Fields are copied only after the whole tree exists. A field of the root that points to its
    // last child would otherwise find no copy in the map yet.
    std::vector<std::pair<const Component*, Component*>> pairs;
    // The whole clone is built detached, so that nothing wakes before it is complete.
    std::function<GameObject*(const GameObject*, GameObject*)> clone = [&](const GameObject* from,
                                                                         GameObject* intoParent) {
        GameObject* to = CreateObject(from->name(), intoParent);
        if (!intoParent) {
            Unlink(to);
            to->detached_ = true;
            assetRoots_.push_back(to);  // parked until attached
        }
        to->tag_ = from->tag_;
        to->layer_ = from->layer_;
        // Written directly, without SetActive, so nothing is refreshed while the tree is half
        // built.
        to->activeSelf_ = from->activeSelf_;
        ctx.map[from] = to;
        ctx.map[from->transform_] = to->transform_;
        to->transform_->CopyLocalFrom(*from->transform_);
        pairs.emplace_back(from->transform_, to->transform_);
        for (auto& c : from->components_) {
            // The transform already came with CreateObject, and destroyed components are left out
            // of the copy.
            if (c->destroyed() || c.get() == from->transform_) continue;
            const TypeInfo& type = c->Type();
            // Checked here, so that CreateComponentRaw does not return null below; a type without
            // a factory is missing from the clone without failing it.
            if (!type.factory) continue;
            Component* copy = CreateComponentRaw(to, type);
            copy->enabled_ = c->enabled_;
            ctx.map[c.get()] = copy;
            pairs.emplace_back(c.get(), copy);
        }
        for (GameObject* child : from->children_)
            if (!child->destroyed()) clone(child, to);
        return to;
    };
    GameObject* root = clone(original, nullptr);
    // AllFields includes inherited fields, base first. Pairs were stored parent before child, so a
    // parent's fields are copied before those of its children.
    for (auto& [from, to] : pairs)
        for (const FieldInfo* f : from->Type().AllFields()) f->copy(*from, *to, ctx);
    return root;
}

// ---------------------------------------------------------------- destroy

void World::Destroy(Object* target, float delay) {
    if (!target || target->destroyed()) return;
    // A delayed destruction shares the queue of named calls and is measured in scaled game time:
    // with a delay of 2 at time 10, it happens in the first delayed-call phase of a later frame
    // where the time has reached 12.
    if (delay > 0) {
        AnyHandle h(target);
        // The handle lets the entry lapse if the target goes earlier. The destroy mark keeps
        // CancelInvoke and IsInvoking from touching the entry.
        delayed_.push_back(DelayedCall{h, "", time_.time + delay, -1, time_.frameCount, ++delayedSeq_, true, false});
        return;
    }
    DestroyNow(target, false);
}

// For a game object this also unlinks it from its parent at once; the memory still waits for the
// flush. For a component there is no difference from an undelayed Destroy.
void World::DestroyImmediate(Object* target) {
    if (!target || target->destroyed()) return;
    DestroyNow(target, true);
}

void World::DestroyNow(Object* target, bool immediate) {
    epochs::HierarchyChanged();
    if (auto* component = dynamic_cast<Component*>(target)) {
        // An object relies on transform_ for as long as it exists, so the transform goes only
        // together with it.
        if (component == component->gameObject_->transform_) {
            Log::Error("Destroying the transform component is not permitted. Destroy the object instead.");
            return;
        }
        bool wasEnabled = component->enabledCalled_;
        // Set before any callback, so that a Destroy of the same component from inside OnDisable
        // or OnDestroy returns at once.
        component->destroyed_ = true;
        CallStateChanged();
        tasks_.StopAllOn(component);
        CancelInvoke(component);
        if (wasEnabled) {
            component->enabledCalled_ = false;
            CallStateChanged();
            Guard(component, "OnDisable", [component] { component->OnDisable(); });
        }
        // A component that never woke gets no OnDestroy, just as it got no Awake.
        if (component->awoken_) Guard(component, "OnDestroy", [component] { component->OnDestroy(); });
        // Only queued: a phase in progress may still hold this pointer in its list, and it tests
        // the destroyed flag before each call.
        freeComponents_.push_back(component);
        return;
    }
    auto* object = dynamic_cast<GameObject*>(target);
    if (!object) return;
    std::vector<GameObject*> subtree;
    PreOrder(object, subtree);
    // The whole subtree is flagged before the first callback, then all OnDisable calls run, then
    // all OnDestroy calls. A callback therefore never finds a part of the subtree that still looks
    // alive.
    std::vector<Component*> enabled, woken;
    for (GameObject* g : subtree) {
        g->destroyed_ = true;
        for (auto& c : g->components_) {
            // Destroyed on its own earlier, so it has had its callbacks already.
            if (c->destroyed_) continue;
            c->destroyed_ = true;
            if (c->enabledCalled_) enabled.push_back(c.get());
            if (c->awoken_) woken.push_back(c.get());
        }
    }
    CallStateChanged();
    for (GameObject* g : subtree) tasks_.StopAllOnObject(g);
    for (GameObject* g : subtree)
        for (auto& c : g->components_) CancelInvoke(c.get());
    for (Component* c : enabled) {
        c->enabledCalled_ = false;
        CallStateChanged();
        Guard(c, "OnDisable", [c] { c->OnDisable(); });
    }
    for (Component* c : woken) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
    // Otherwise the object stays in its parent's child list until the flush, and walkers skip it
    // by its flag.
    if (immediate) Unlink(object);
    freeObjects_.push_back(object);
}

void World::FlushDestroyed() {
    // Whatever is freed leaves the update and start lists first, flagged or
    // not, so that no list keeps a pointer into freed memory.
    // Every destruction queues what it flagged here, so with nothing queued
    // no list holds a destroyed entry and the sweeps below would find none.
    if (freeObjects_.empty() && freeComponents_.empty()) return;
    epochs::HierarchyChanged();
    std::vector<GameObject*> subtree;  // one buffer for every subtree below
    for (GameObject* object : freeObjects_) {
        // An object can be queued more than once, or be freed already as part of another subtree.
        // The map lookup uses only the pointer's value and never reads through it.
        if (owned_.find(object) == owned_.end()) continue;
        subtree.clear();
        PreOrder(object, subtree);
        for (GameObject* g : subtree) {
            // Something attached under a destroyed object after the destruction is not flagged
            // yet. It is freed with the subtree, so it is flagged here, without callbacks, for the
            // sweeps below to find it.
            g->destroyed_ = true;
            for (auto& c : g->components_)
                if (!c->destroyed_) {
                    c->destroyed_ = true;
                    c->enabledCalled_ = false;
                    CallStateChanged();
                    tasks_.StopAllOn(c.get());
                    CancelInvoke(c.get());
                }
        }
    }
    auto dead = [](Component* c) { return c->destroyed(); };
    // Components still waiting in addedBehaviours_ must join the list first, or a dead one would
    // survive the sweep and be merged in after its memory is gone.
    SettleBehaviours();
    const size_t behaviourCount = behaviours_.size();
    behaviours_.erase(std::remove_if(behaviours_.begin(), behaviours_.end(), dead), behaviours_.end());
    // Phase members and snapshots hold raw pointers; the new version makes them be rebuilt before
    // they are read again.
    if (behaviours_.size() != behaviourCount) ++behavioursVersion_;
    startPending_.erase(std::remove_if(startPending_.begin(), startPending_.end(), dead), startPending_.end());
    std::vector<Component*> components;
    components.swap(freeComponents_);
    // Single components go before whole objects, because the owner read through gameObject_ must
    // still be allocated.
    for (Component* c : components) {
        GameObject* g = c->gameObject_;
        if (g->destroyed()) continue;  // freed with its object below
        auto& list = g->components_;
        for (auto it = list.begin(); it != list.end(); ++it)
            if (it->get() == c) {
                ObjectRegistry::Release(c->slot());
                list.erase(it);
                break;
            }
    }
    std::vector<GameObject*> objects;
    objects.swap(freeObjects_);
    for (GameObject* object : objects) {
        // Looked up again, since an earlier turn of this loop may have freed it: with parent and
        // child both destroyed in one frame, the child goes with the parent's subtree.
        if (owned_.find(object) == owned_.end()) continue;
        subtree.clear();
        PreOrder(object, subtree);
        Unlink(object);
        // The whole subtree gives up its slots before its first object is freed in the loop below.
        for (GameObject* g : subtree) {
            for (auto& c : g->components_) ObjectRegistry::Release(c->slot());
            ObjectRegistry::Release(g->slot());
        }
        // Children are owned by the map too; free them all.
        for (GameObject* g : subtree) {
            g->children_.clear();
            owned_.erase(g);
        }
    }
}

// ---------------------------------------------------------------- lookups

namespace {
// Pre-order; without includeInactive it enters only active objects, so every
// object it visits has active ancestors and is active in hierarchy exactly
// when its root is part of the scene (`live`).
bool WalkObjects(GameObject* g, const std::function<bool(GameObject*)>& visit, bool includeInactive,
                 bool live) {
    // Returning true means go on, false means that `visit` asked to stop, and false is passed up
    // through all levels. A destroyed or skipped object hides its whole subtree but does not end
    // the walk.
    if (g->destroyed()) return true;
    if (!includeInactive && !g->activeSelf()) return true;
    if (includeInactive || live)
        if (!visit(g)) return false;
    for (GameObject* child : g->children())
        if (!WalkObjects(child, visit, includeInactive, live)) return false;
    return true;
}
}  // namespace

// Visits scene roots before kept ones until `visit` returns false.
void World::ForEachObject(const std::function<bool(GameObject*)>& visit, bool includeInactive) const {
    for (const auto* roots : {&sceneRoots_, &keptRoots_}) {
        // The root list is copied, so a visit that links or unlinks roots does not disturb the
        // loop.
        std::vector<GameObject*> list = *roots;
        for (GameObject* g : list) {
            // Asked once per root; below it the walk only needs each object's own flag, which
            // saves climbing the ancestors for each object.
            const bool live = !includeInactive && g->activeInHierarchy();
            if (!WalkObjects(g, visit, includeInactive, live)) return;
        }
    }
}

// Finds active objects only. A name without a slash matches at any depth, the first in pre-order
// winning; a name with a slash is followed from a root.
GameObject* World::Find(const std::string& name) const {
    if (name.find('/') != std::string::npos) {
        // A path from a root: "Root/child/grandchild".
        std::string first = name.substr(0, name.find('/'));
        // "Canvas/Panel/Button" splits into the root name "Canvas" and the rest "Panel/Button",
        // which the root's transform resolves. When several roots share the name, each is tried
        // until one yields an active object.
        std::string rest = name.substr(name.find('/') + 1);
        for (const auto* roots : {&sceneRoots_, &keptRoots_})
            for (GameObject* g : *roots)
                if (!g->destroyed() && g->activeInHierarchy() && g->name() == first)
                    if (Transform* t = g->transform()->Find(rest))
                        if (t->gameObject()->activeInHierarchy()) return t->gameObject();
        return nullptr;
    }
    GameObject* found = nullptr;
    ForEachObject([&](GameObject* g) {
        if (g->name() == name) {
            found = g;
            return false;
        }
        return true;
    }, false);
    return found;
}

// Returns the first active object in pre-order, scene roots before kept ones, or null when none
// carries the tag.
GameObject* World::FindWithTag(const std::string& tag) const {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject* g) {
        if (g->tag() == tag) {
            found = g;
            return false;
        }
        return true;
    }, false);
    return found;
}

std::vector<GameObject*> World::FindAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    ForEachObject([&](GameObject* g) {
        if (g->tag() == tag) out.push_back(g);
        return true;
    }, false);
    return out;
}

// Derived types match as well. The component's own enabled flag is not looked at: without
// includeInactive only the object has to be active.
Component* World::FindObjectOfType(const TypeInfo& type, bool includeInactive) const {
    Component* found = nullptr;
    ForEachObject([&](GameObject* g) {
        for (auto& c : g->components_)
            if (!c->destroyed() && c->Type().IsA(type)) {
                found = c.get();
                return false;
            }
        return true;
    }, includeInactive);
    return found;
}


std::vector<Component*> World::FindObjectsOfType(const TypeInfo& type, bool includeInactive) const {
    // The reference stays valid through the walk, because map nodes do not move when other entries
    // are added.
    FoundOfType& entry = FoundCache()[FoundKey{this, &type, includeInactive}];
    // Read before the walk, so that a change made meanwhile leaves the entry outdated and not
    // wrongly fresh. The cache is right only as long as each direct write to links, activity or
    // destroyed flags is followed by epochs::HierarchyChanged.
    const uint64_t now = epochs::Hierarchy();
    if (entry.at == now) return entry.found;
    std::vector<Component*> out;
    ForEachObject([&](GameObject* g) {
        for (auto& c : g->components_)
            if (!c->destroyed() && c->Type().IsA(type)) out.push_back(c.get());
        return true;
    }, includeInactive);
    entry.at = now;
    entry.found = out;
    return out;
}

// ---------------------------------------------------------------- named calls

bool World::Invoke(Component* host, const std::string& method, float delay, float repeat) {
    if (!host || host->destroyed()) return false;
    // The name is checked when the call is scheduled, so a misspelt method is reported to the
    // caller and not some seconds later.
    if (!host->Type().FindMethod(method)) {
        Log::Error(Concat("Trying to Invoke method: ", host->Type().name, ".", method, " couldn't be called."));
        return false;
    }
    double period = -1;
    // Values from -1.5 up to but not including 0 mean a single call. A repeat of 2 gives a period
    // of 2; a repeat of 0 logs an error and leaves the period at -1, so the method runs once.
    if (repeat >= 0 || repeat < -1.5f) {
        if (repeat <= 0) Log::Error("InvokeRepeating: the repeat rate must be greater than 0");
        else period = repeat;
    }
    // A negative delay counts as 0. The frame number makes even a delay of 0 wait for a later
    // frame, since RunDelayedCalls takes only entries from earlier ones.
    delayed_.push_back(DelayedCall{AnyHandle(host), method, time_.time + std::max(0.0f, delay), period,
                                   time_.frameCount, ++delayedSeq_, false, false});
    return true;
}

// An empty name cancels all calls of the host. Entries are only marked and are erased at the end
// of RunDelayedCalls, so this may be called from a method that is just being run from the queue.
void World::CancelInvoke(const Component* host, const std::string& method) {
    for (auto& d : delayed_)
        if (!d.destroy && d.host.GetObject() == host && (method.empty() || d.method == method)) d.cancelled = true;
}

// Entries that have fired or been cancelled stay in the list until the next clean-up, so both
// marks are tested.
bool World::IsInvoking(const Component* host, const std::string& method) const {
    for (auto& d : delayed_)
        if (!d.cancelled && !d.fired && !d.destroy && d.host.GetObject() == host &&
            (method.empty() || d.method == method))
            return true;
    return false;
}

// True means that the method exists and was called, not that it succeeded: an exception is logged
// by Guard and the result is still true.
bool World::CallMethod(Component* host, const std::string& method, const MethodArg& arg) {
    if (!host || host->destroyed()) return false;
    const MethodInfo* m = host->Type().FindMethod(method);
    if (!m) {
        Log::Error(Concat("No method ", method, " on ", host->Type().name));
        return false;
    }
    Guard(host, method.c_str(), [&] { m->call(*host, arg); });
    return true;
}

void World::RunDelayedCalls() {
    // These pointers into delayed_ hold only while nothing is added, so they serve for sorting and
    // copying and are not used once the calls begin.
    std::vector<DelayedCall*> due;
    for (auto& d : delayed_)
        if (!d.cancelled && !d.fired && d.frame < time_.frameCount && time_.time >= d.due) due.push_back(&d);
    // Earlier due time first; calls due at the same time run in the order they were scheduled.
    std::stable_sort(due.begin(), due.end(), [](DelayedCall* a, DelayedCall* b) {
        return a->due != b->due ? a->due < b->due : a->seq < b->seq;
    });
    // Copy what each call needs: a call may schedule more and move the list.
    struct Run {
        uint64_t seq;
        AnyHandle host;
        std::string method;
        bool destroy;
    };
    std::vector<Run> runs;
    for (DelayedCall* d : due) {
        runs.push_back({d->seq, d->host, d->method, d->destroy});
        if (d->period > 0) {
            // The next time counts from the due time, not from now, which keeps the rhythm: due at
            // 1.0 with period 0.5 and run at 1.3, the call is next due at 1.5. The frame mark
            // limits it to one run a frame, so after a long frame it catches up one call at a
            // time.
            d->due += d->period;
            d->frame = time_.frameCount;
        } else {
            d->fired = true;
        }
    }
    for (Run& r : runs) {
        Object* o = r.host.GetObject();
        // The target went away through an earlier call of this round or before it.
        if (!o) continue;
        if (r.destroy) {
            DestroyNow(o, false);
            continue;
        }
        // An earlier call of this frame may have cancelled it.
        bool stillPending = false;
        // Found by its number, because earlier calls may have added entries and moved the others.
        for (auto& d : delayed_)
            if (d.seq == r.seq) stillPending = !d.cancelled;
        if (!stillPending) continue;
        // The cast holds because entries without the destroy mark are made only by Invoke, whose
        // host is a component.
        CallMethod(static_cast<Component*>(o), r.method);
    }
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(),
                                  [](const DelayedCall& d) { return d.cancelled || d.fired || !d.host.IsAlive(); }),
                   delayed_.end());
}

// ---------------------------------------------------------------- frame

void World::AddSystem(std::shared_ptr<FrameSystem> system) { systems_.push_back(std::move(system)); }

// Opens a phase and tells the hook with true; EndPhase tells it with false but leaves phase_
// standing, so it keeps its value until the next phase or Idle.
void World::Phase(FramePhase phase) {
    phase_ = phase;
    if (phaseHook) phaseHook(phase, true);
}
void World::EndPhase(FramePhase phase) {
    if (phaseHook) phaseHook(phase, false);
}

// Zero is allowed and pauses the game: scaled delta time becomes 0 and RunFixedSteps takes no
// step, while unscaled time runs on.
void World::SetTimeScale(float value) {
    if (value < 0) {
        Log::Error("Time scale can't be negative");
        value = 0;
    }
    time_.timeScale = value;
}

// Zero or less is replaced, because the fixed-step loop needs a positive step to use up its
// accumulator.
void World::SetFixedDeltaTime(float value) {
    if (value <= 0) {
        Log::Warning("fixedDeltaTime must be positive; using 0.0001");
        value = 1e-4f;
    }
    time_.fixedDeltaTime = value;
}

void World::RunStartPass() {
    // Loops until nothing is pending: a Start may create components that
    // start in the same pass. A pending component gets ready only by being
    // enabled: with no enabling since the last pass found none ready (those
    // waiting under inactive parents, pooled copies), there is none.
    if (enabledCount_ == startScannedAt_) return;
    for (;;) {
        // Noted before the scan, so that an enabling during the Start calls below is not counted
        // as seen already.
        startScannedAt_ = enabledCount_;
        std::vector<Component*> ready;
        // Components disabled again before their Start stay queued and are looked at once more
        // after the next enabling.
        for (Component* c : startPending_)
            if (!c->destroyed() && c->startPending_ && c->enabledCalled_) ready.push_back(c);
        if (ready.empty()) return;
        std::stable_sort(ready.begin(), ready.end(), [](Component* a, Component* b) {
            return a->Type().executionOrder < b->Type().executionOrder;
        });
        // The whole batch is marked before the first Start runs, so a pass entered from inside a
        // Start cannot start any of them a second time.
        for (Component* c : ready) {
            c->startPending_ = false;
            c->started_ = true;
        }
        // started_ is part of what a phase snapshot filters by, so the snapshots have to be taken
        // anew.
        CallStateChanged();
        startPending_.erase(std::remove_if(startPending_.begin(), startPending_.end(),
                                           [](Component* c) { return !c->startPending_; }),
                            startPending_.end());
        // An earlier Start of the batch may have destroyed this component.
        for (Component* c : ready)
            if (!c->destroyed()) Guard(c, "Start", [c] { c->Start(); });
    }
}

// Narrows in three steps: behaviours_ holds all components in run order, `members` those whose
// class has this callback, and the snapshot those started and enabled now. Each step is redone
// only when its version has moved, so a quiet frame goes straight to the calls.
void World::RunPhaseCallbacks(void (Component::*callback)(), FrameCallback which) {
    PhaseMembers& phase = phaseMembers_[which == kFixedUpdate ? 0 : which == kUpdate ? 1 : 2];
    if (phase.builtAt != behavioursVersion_) {
        SettleBehaviours();
        phase.members.clear();
        for (Component* c : behaviours_)
            if (c->Type().frameCallbacks & which) phase.members.push_back(c);
        phase.builtAt = behavioursVersion_;
    }
    // Those started and enabled as the phase begins; a callback that runs
    // the same phase again (rare) takes a list of its own.
    std::vector<Component*> own;
    // A nested run of the same phase must not refill the snapshot that the outer loop is walking.
    std::vector<Component*>& list = phase.running ? own : phase.snapshot;
    const bool outer = !phase.running;
    phase.running = true;
    // The snapshot can be reused only if neither the members nor any started, enabled or destroyed
    // state changed since it was taken. A nested run never reuses it, and it leaves these stamps
    // alone.
    const bool kept = outer && phase.snapshotMembersAt == phase.builtAt &&
                      phase.snapshotStateAt == callStateVersion_;
    if (!kept) {
        list.clear();
        for (Component* c : phase.members)
            if (c->started_ && c->enabledCalled_ && !c->destroyed()) list.push_back(c);
        if (outer) {
            phase.snapshotMembersAt = phase.builtAt;
            phase.snapshotStateAt = callStateVersion_;
        }
    }
    // Clears the running flag however the function is left, an exception included; a flag left
    // standing would make all later runs count as nested.
    struct Done {
        PhaseMembers& phase;
        bool outer;
        ~Done() {
            if (outer) phase.running = false;
        }
    } done{phase, outer};
    for (Component* c : list) {
        // The list is fixed as the phase begins, so a component that an earlier callback destroyed
        // or disabled is still in it and is passed over here. One enabled meanwhile waits for the
        // next run of the phase.
        if (c->destroyed() || !c->enabledCalled_) continue;
        try {
            (c->*callback)();
        } catch (const std::exception& e) {
            Log::Exception(Concat(c->ToString(), ": ", e.what()));
        } catch (...) {
            Log::Exception(Concat(c->ToString(), ": unknown error"));
        }
    }
}

// Spends the frame's scaled time in whole steps and keeps the remainder for later frames: with a
// step of 0.25 and 0.625 accumulated, two steps run and 0.125 is left. A short frame may run no
// step at all.
void World::RunFixedSteps() {
    time_.accumulator += time_.deltaTime;
    while (time_.fixedDeltaTime > 0 && time_.accumulator >= time_.fixedDeltaTime && time_.timeScale > 0) {
        float step = time_.fixedDeltaTime;  // re-read each step: FixedUpdate may change it
        ++fixedStepIndex_;
        time_.inFixedStep = true;
        // The frame's own clock is put aside and restored after the step, so Update later sees the
        // frame's delta and time and not those of the last step.
        float savedDelta = time_.deltaTime;
        double savedTime = time_.time;
        // The step's own time: `time` and `fixedTime` agree inside it.
        time_.fixedTime += step;
        time_.deltaTime = step;
        time_.time = time_.fixedTime;
        // Components created by the previous step get their Start before their first FixedUpdate.
        RunStartPass();
        RunPhaseCallbacks(&Component::FixedUpdate, kFixedUpdate);
        // All systems finish one stage before any begins the next, so contact callbacks come after
        // each system has done its physics step.
        for (auto& s : systems_) s->OnFixedStepBegin();
        for (auto& s : systems_) s->OnPhysicsStep(step);
        for (auto& s : systems_) s->OnContactCallbacks();
        tasks_.RunFixedStepWaits();
        // Subtracts the length this step really used, even if a FixedUpdate has changed
        // fixedDeltaTime meanwhile.
        time_.accumulator -= step;
        time_.inFixedStep = false;
        time_.deltaTime = savedDelta;
        time_.time = savedTime;
    }
}

// Runs one frame of `dt` real seconds; after Quit it does nothing.
void World::Step(float dt) {
    if (quitting_) return;
    Phase(FramePhase::Begin);
    time_.frameCount += 1;
    Log::SetFrame(time_.frameCount);
    time_.unscaledDeltaTime = dt;
    // Capped first, then scaled: with dt 0.5, a maximum of 0.25 and a scale of 2, deltaTime is
    // 0.5. The cap keeps one long frame from demanding a long run of fixed steps; unscaled time is
    // not capped.
    time_.deltaTime = std::min(dt, time_.maximumDeltaTime) * time_.timeScale;
    time_.time += time_.deltaTime;
    time_.timeSinceLevelLoad += time_.deltaTime;
    time_.unscaledTime += dt;
    // Published after all the clocks have moved, so jobs get the times of this frame without
    // reading time_ from another thread.
    threads_->PublishClock(time_);
    EndPhase(FramePhase::Begin);

    Phase(FramePhase::Input);
    input_->Sample(time_.frameCount);
    input_->StepAxes(time_.unscaledDeltaTime);
    EndPhase(FramePhase::Input);

    Phase(FramePhase::Platform);
    for (auto& s : systems_) s->OnPlatformQueue();
    {
        // Taken out by swap, so a call queued from inside a platform callback waits for the next
        // frame and does not disturb this loop.
        std::vector<std::function<void()>> queue;
        queue.swap(platformQueue_);
        for (auto& call : queue) Guard(nullptr, "platform callback", call);
    }
    threads_->DrainMainThread();
    EndPhase(FramePhase::Platform);

    // Comes before the fixed steps and after the platform queue, so components created by a queued
    // callback have started before their first physics step.
    Phase(FramePhase::StartPass1);
    RunStartPass();
    EndPhase(FramePhase::StartPass1);

    Phase(FramePhase::FixedStep);
    RunFixedSteps();
    EndPhase(FramePhase::FixedStep);

    Phase(FramePhase::UiEvents);
    for (auto& s : systems_) s->OnUiEvents();
    for (auto& s : systems_) s->OnPointerEvents();
    EndPhase(FramePhase::UiEvents);

    // A second pass for components created or enabled by fixed steps and UI events, so that they
    // are started before Update.
    Phase(FramePhase::StartPass2);
    RunStartPass();
    EndPhase(FramePhase::StartPass2);

    Phase(FramePhase::Update);
    RunPhaseCallbacks(&Component::Update, kUpdate);
    EndPhase(FramePhase::Update);

    Phase(FramePhase::Tasks);
    tasks_.RunTaskPhase();
    EndPhase(FramePhase::Tasks);

    // Runs after Update and the tasks, so a method scheduled there with no delay waits for the
    // next frame's turn.
    Phase(FramePhase::DelayedCalls);
    RunDelayedCalls();
    EndPhase(FramePhase::DelayedCalls);

    Phase(FramePhase::Tweens);
    for (auto& s : systems_) s->OnTweens();
    EndPhase(FramePhase::Tweens);

    Phase(FramePhase::Animation);
    for (auto& s : systems_) s->OnAnimation();
    EndPhase(FramePhase::Animation);

    Phase(FramePhase::LateUpdate);
    RunPhaseCallbacks(&Component::LateUpdate, kLateUpdate);
    for (auto& s : systems_) s->OnAfterLateUpdate();
    EndPhase(FramePhase::LateUpdate);

    Phase(FramePhase::Render);
    for (auto& s : systems_) s->OnLayoutAndRender();
    EndPhase(FramePhase::Render);

    Phase(FramePhase::EndOfFrame);
    tasks_.RunEndOfFrame();
    for (auto& s : systems_) s->OnEndOfFrame();
    EndPhase(FramePhase::EndOfFrame);

    // Freed only now, when the frame's callbacks are over and no loop of the frame still holds a
    // pointer to a destroyed object.
    Phase(FramePhase::DestroyFlush);
    FlushDestroyed();
    Prefs::Store().Commit();  // the frame's changes, in one transaction
    EndPhase(FramePhase::DestroyFlush);

    // The scene changes last, so the frame's other phases all see one and the same scene.
    Phase(FramePhase::SceneLoad);
    if (hasPendingScene_) ExecuteSceneLoad();
    EndPhase(FramePhase::SceneLoad);
    phase_ = FramePhase::Idle;

    // A requested quit waits for the end of the frame, so the teardown does not run in the middle
    // of a callback loop.
    if (quitRequested_) Quit();
}

// Gathers from active objects only. The result is a copy, so callers can run callbacks over it,
// testing for destruction before each one.
std::vector<Component*> World::WokenComponents() const {
    std::vector<Component*> list;
    ForEachObject([&](GameObject* g) {
        for (auto& c : g->components_)
            if (!c->destroyed() && c->awoken_) list.push_back(c.get());
        return true;
    }, false);
    return list;
}

void World::QueueApplicationPause(bool paused) {
    // The components are gathered when the queued call runs in the Platform phase, not at the time
    // of queueing, so objects created in between are told too.
    platformQueue_.push_back([this, paused] {
        for (Component* c : WokenComponents())
            if (!c->destroyed()) Guard(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
        // Saved after the callbacks, so that what they write on pausing is stored as well.
        if (paused) Prefs::Save();
    });
}

void World::QueueApplicationFocus(bool focused) {
    platformQueue_.push_back([this, focused] {
        for (Component* c : WokenComponents())
            if (!c->destroyed()) Guard(c, "OnApplicationFocus", [c, focused] { c->OnApplicationFocus(focused); });
    });
}

// Nothing locks this queue, so callers have to be on the thread that runs Step.
void World::QueuePlatformCall(std::function<void()> call) { platformQueue_.push_back(std::move(call)); }

// Tells woken components of the quit, destroys scene and kept objects with their callbacks, and
// saves the preferences last so that values written in OnDestroy are included. Asset roots stay
// until the world itself is destroyed.
void World::Quit() {
    if (quitting_) return;
    std::vector<Component*> list;
    for (const auto* roots : {&sceneRoots_, &keptRoots_})
        for (GameObject* root : *roots) {
            // Walks the tree directly, unlike WokenComponents, so components on objects that are
            // inactive now but once woke are told as well.
            std::vector<GameObject*> objects;
            PreOrder(root, objects);
            for (GameObject* g : objects)
                for (auto& c : g->components_)
                    if (!c->destroyed() && c->awoken_) list.push_back(c.get());
        }
    for (Component* c : list)
        if (!c->destroyed()) Guard(c, "OnApplicationQuit", [c] { c->OnApplicationQuit(); });
    quitting_ = true;
    // Copied, because OnDisable and OnDestroy callbacks may change the root lists.
    std::vector<GameObject*> roots = sceneRoots_;
    roots.insert(roots.end(), keptRoots_.begin(), keptRoots_.end());
    for (GameObject* root : roots) DestroyNow(root, false);
    tasks_.StopAll();
    FlushDestroyed();
    Prefs::Save();
}

// ---------------------------------------------------------------- scenes

void World::SetSceneLibrary(std::shared_ptr<SceneLibrary> library) {
    library_ = std::move(library);
    ApplyProjectSettings();
}

// Only settings the project defines are applied; a missing step or an empty axis list leaves the
// present values alone.
void World::ApplyProjectSettings() {
    if (!library_) return;
    if (auto step = library_->settings().fixedDeltaTime) SetFixedDeltaTime(*step);
    if (!library_->settings().inputAxes.empty()) input_->axes.Define(library_->settings().inputAxes);
}

// Only records the request; Step carries it out at its end. True means that the scene is known and
// noted, not that it is loaded. Of several requests in one frame the last one wins.
bool World::LoadScene(const std::string& name) {
    if (!library_ || !library_->Has(name)) {
        Log::Error(Concat("Scene '", name,
                          "' couldn't be loaded because it has not been added to the build settings or the "
                          "scene list."));
        return false;
    }
    if (hasPendingScene_)
        Log::Warning(Concat("Scene load of '", pendingScene_, "' replaced by a later request for '", name, "'"));
    pendingScene_ = name;
    hasPendingScene_ = true;
    // A request made at the end of the frame, or outside any frame, takes
    // effect right after this phase; the frame loop picks it up at step 17.
    return true;
}

bool World::LoadScene(int buildIndex) {
    if (!library_) return false;
    std::string name = library_->NameAt(buildIndex);
    if (name.empty()) {
        Log::Error(Concat("Scene with build index ", buildIndex, " couldn't be loaded: no such index."));
        return false;
    }
    return LoadScene(name);
}

int World::AddSceneLoaded(SceneLoadedHandler handler, AnyHandle owner) {
    int id = nextSub_++;
    // Remembered because a handler registered without an owner must always be called, while one
    // whose owner has died must not, and at call time both handles look dead.
    bool hasOwner = owner.IsAlive();
    sceneLoaded_.push_back({id, std::move(handler), owner, hasOwner});
    return id;
}

void World::RemoveSceneLoaded(int id) {
    sceneLoaded_.erase(std::remove_if(sceneLoaded_.begin(), sceneLoaded_.end(),
                                      [id](const SceneLoadedSub& s) { return s.id == id; }),
                       sceneLoaded_.end());
}

void World::UnloadScene() {
    // An object created by an unload callback (a singleton made on demand, an
    // effect spawned on destroy) belongs to the old scene too: later rounds
    // give it its OnDisable and OnDestroy. One that keeps itself across
    // scenes in its Awake survives. A chain that spawns without end is cut
    // after a few rounds, the rest destroyed without callbacks.
    constexpr int kRounds = 8;
    for (int round = 0;; ++round) {
        std::vector<GameObject*> objects;
        // Roots that are flagged already had their callbacks; they are skipped here and freed
        // below. Kept roots are not visited at all.
        for (GameObject* root : std::vector<GameObject*>(sceneRoots_))
            if (!root->destroyed_) PreOrder(root, objects);
        if (objects.empty()) break;
        // Rounds 0 to 7 run callbacks; if round 8 still finds live objects, it is the last and
        // runs none.
        bool callbacks = round < kRounds;
        if (!callbacks)
            Log::Error(Concat("Objects kept being created while scene '", activeScene_.name,
                              "' unloaded; destroying the rest without callbacks"));
        epochs::HierarchyChanged();  // destroyed flags are set directly below
        std::vector<Component*> enabled, woken;
        for (GameObject* g : objects) {
            if (g->destroyed_) continue;
            // Flags are set here and not through DestroyNow, so that all the scene's objects count
            // as destroyed before the first callback of the round.
            g->destroyed_ = true;
            for (auto& c : g->components_) {
                if (c->destroyed_) continue;
                c->destroyed_ = true;
                if (c->enabledCalled_) enabled.push_back(c.get());
                if (c->awoken_) woken.push_back(c.get());
            }
            tasks_.StopAllOnObject(g);
            for (auto& c : g->components_) CancelInvoke(c.get());
        }
        CallStateChanged();
        for (Component* c : enabled) {
            c->enabledCalled_ = false;
            CallStateChanged();
            if (callbacks) Guard(c, "OnDisable", [c] { c->OnDisable(); });
        }
        if (callbacks)
            for (Component* c : woken) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
        if (!callbacks) break;
    }
    // Roots destroyed earlier may be queued a second time by this; FlushDestroyed passes over
    // those it has already freed.
    for (GameObject* root : std::vector<GameObject*>(sceneRoots_)) freeObjects_.push_back(root);
    FlushDestroyed();
    // Systems hear of the unload after the old objects are freed, so they must not follow pointers
    // they still keep to them.
    for (auto& s : systems_) s->OnSceneUnloaded();
}

void World::RaiseSceneLoaded() {
    // Copied, so that a handler may add or remove subscriptions. One added now is first called at
    // the next load, and one removed by an earlier handler is still called this time.
    auto subs = sceneLoaded_;
    for (auto& s : subs) {
        if (s.hasOwner && !s.owner.IsAlive()) continue;
        Guard(s.owner.GetObject(), "sceneLoaded", [&] { s.handler(activeScene_, LoadSceneMode::Single); });
    }
}

void World::ExecuteSceneLoad() {
    // Cleared, and the name copied, before any callback can run: a LoadScene from an OnDestroy or
    // Awake below then counts as a new request and does not change the scene being loaded now.
    hasPendingScene_ = false;
    std::string name = pendingScene_;
    UnloadScene();
    time_.timeSinceLevelLoad = 0;
    std::vector<GameObject*> created;
    // A failed build is logged and the load goes on: whatever was created still wakes, and the
    // handlers are still called.
    if (!library_->Build(*this, name, created)) {
        Log::Error("Scene '" + name + "' could not be built");
    }
    // While Awake and OnEnable run, activeScene_ still describes the previous scene; the
    // sceneLoaded handlers are the first to see the new one.
    AwakeBuilt(created);
    activeScene_ = SceneInfo{name, library_->IndexOf(name)};
    RaiseSceneLoaded();
    // A load requested by an Awake waits for the next frame's step 17.
}

void World::AwakeBuilt(const std::vector<GameObject*>& roots) {
    epochs::HierarchyChanged();  // the loader wrote activity and links directly
    std::vector<Component*> all;
    // Borrows the buffer of earlier loads. A nested call finds awakeList_ empty and allocates its
    // own, so the two never share a list.
    if (g_loadFastPaths) all.swap(awakeList_);
    std::vector<GameObject*> objects;
    for (GameObject* root : roots) {
        objects.clear();
        PreOrder(root, objects);
        for (GameObject* g : objects)
            for (auto& c : g->components_)
                if (c->ReceivesCallbacks()) all.push_back(c.get());
    }
    bool placed = false;
    if (g_loadFastPaths && !all.empty()) {
        std::vector<Component*> sorted(all.size());
        // Both ways of sorting keep tree order within one execution order, so a parent's
        // components wake before those of its children when their orders are equal.
        placed = PlaceByOrder(all, [](Component* c) { return c->Type().executionOrder; },
                              [](Component* c) { return c; }, sorted.data());
        if (placed) all.swap(sorted);
    }
    if (!placed)
        std::stable_sort(all.begin(), all.end(), [](Component* a, Component* b) {
            return a->Type().executionOrder < b->Type().executionOrder;
        });
    // Each component gets Awake and then OnEnable before the next one's turn. All objects and
    // links exist by now, so an Awake can find others, though these may not have woken yet.
    for (Component* c : all) RefreshComponent(c);
    // Handed back only if it is larger than what awakeList_ holds, and emptied first so that no
    // component pointers linger in it.
    if (g_loadFastPaths && all.capacity() > awakeList_.capacity()) {
        all.clear();
        awakeList_.swap(all);
    }
}

// Ends the parking begun in CloneRaw and links the clone under its parent, or as a scene root if
// there is none or it is destroyed. The local pose is not adjusted to the new parent, and waking
// is left to the caller.
void World::AttachRoot(GameObject* root, GameObject* parent) {
    auto parked = std::find(assetRoots_.begin(), assetRoots_.end(), root);
    if (parked != assetRoots_.end()) assetRoots_.erase(parked);
    root->detached_ = false;
    if (parent && !parent->destroyed()) {
        root->parent_ = parent;
        parent->children_.push_back(root);
    } else {
        LinkAsRoot(root, false);
    }
    root->transform_->AfterParentChange();
}

// Loads at once instead of at the end of a frame. The old scene's objects are freed before it
// returns, so pointers to them must not be used afterwards.
bool World::LoadSceneNow(const std::string& name) {
    if (!LoadScene(name)) return false;
    ExecuteSceneLoad();
    return true;
}

// ---------------------------------------------------------------- statics

GameObject* Instantiate(const GameObject* original, GameObject* parent) {
    // These free functions forward to the current world and throw MissingReference when there is
    // none.
    return World::Current().Instantiate(original, parent);
}
GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation, GameObject* parent) {
    return World::Current().Instantiate(original, position, rotation, parent);
}
void Destroy(Object* target, float delay) { World::Current().Destroy(target, delay); }
void DestroyImmediate(Object* target) { World::Current().DestroyImmediate(target); }
TaskHandle StartTask(Component* host, Task routine) { return World::Current().StartTask(host, std::move(routine)); }

}  // namespace engine
