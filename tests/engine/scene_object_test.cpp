/*
 * Exercises the object hierarchy: reference lifetime, path and name lookup, sibling order,
 * reparenting and component search. The tests build small trees with the fixture's Make and read
 * them back through pointers, names or the hook journal. Destroy is deferred, so a test must call
 * Tick() before it checks that something is gone, and it holds a Ref to whatever it looks at
 * afterwards. Reparenting and activity changes show their effect without a frame in between.
 */
#include "engine/scene/scene_object.h"

#include "engine/core/ref.h"
#include "engine/scene/transform.h"
#include "tests/engine/scene_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace eng::test {
namespace {

using SceneObjectTest = SceneTest;

// Joins the names in child order with no separator, so a sibling order reads as one word such as
// "bcad" when the names are single letters.
std::string ChildNames(const SceneObject& parent) {
    std::string names;
    for (const auto& child : parent.Children()) names += child->Name();
    return names;
}

// The recorder sits on `object`, so its reference dies in all three cases. Destroying an object
// takes its transform and children along, destroying the parent takes the sibling too, and
// destroying a component leaves the tree intact.
TEST_F(SceneObjectTest, RefsReadNullOnceTheDestroyStepHasRun) {
    enum class Target { Object, Parent, Component };
    struct Case {
        const char* name;
        Target destroyed;
        bool objectSurvives;
        bool childSurvives;
    };
    const Case cases[] = {
        {"the object", Target::Object, false, false},
        {"its parent", Target::Parent, false, false},
        {"its component", Target::Component, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* parent = Make("Parent");
        SceneObject* object = Make("Object", parent);
        SceneObject* child = Make("Child", object);
        SceneObject* sibling = Make("Sibling", parent);
        Recorder* recorder = AddRecorder(object, "r");
        // The references are taken before the destroy, since the raw pointers must not be followed
        // once Tick() has run.
        Ref<SceneObject> objectRef(object), childRef(child), siblingRef(sibling);
        Ref<Recorder> recorderRef(recorder);
        Ref<Transform> transformRef(object->GetTransform());

        switch (c.destroyed) {
            case Target::Object: Destroy(object); break;
            case Target::Parent: Destroy(parent); break;
            case Target::Component: Destroy(recorder); break;
        }
        // Deferred: everything still reads as alive during the rest of the frame.
        EXPECT_EQ(objectRef.Get(), object);
        EXPECT_EQ(recorderRef.Get(), recorder);
        EXPECT_EQ(childRef.Get(), child);

        Tick();
        EXPECT_FALSE(recorderRef);
        EXPECT_TRUE(recorderRef == nullptr);
        EXPECT_EQ(static_cast<bool>(objectRef), c.objectSurvives);
        EXPECT_EQ(static_cast<bool>(transformRef), c.objectSurvives);
        EXPECT_EQ(static_cast<bool>(childRef), c.childSurvives);
        EXPECT_EQ(static_cast<bool>(siblingRef), c.destroyed != Target::Parent);
        if (c.objectSurvives) {
            EXPECT_EQ(objectRef->GetComponent<Recorder>(), nullptr);
        }
        // If the sibling is alive, so is the parent above it, and destroying that root clears the
        // rest of the tree. In the parent case nothing is left to clean up.
        if (siblingRef) Destroy(siblingRef->Root());
        Tick();
    }
}

TEST_F(SceneObjectTest, RefConvertsToABaseAndCastsBack) {
    Recorder* recorder = AddRecorder(Make("Object"), "r");
    Ref<Recorder> derived(recorder);
    Ref<Component> base = derived;
    Ref<Object> root = base;
    EXPECT_EQ(base.Get(), recorder);
    EXPECT_EQ(root.Get(), recorder);
    EXPECT_TRUE(base == static_cast<Component*>(recorder));
    EXPECT_EQ(RefCast<Recorder>(base).Get(), recorder);
    // The recorder is a Component but not a Transform, so the cast yields null instead of a
    // mistyped pointer.
    EXPECT_EQ(RefCast<Transform>(base).Get(), nullptr);

    // Copies are independent: resetting this one leaves `base` pointing at the live recorder.
    Ref<Component> reset = base;
    reset.Reset();
    EXPECT_FALSE(reset);
    EXPECT_TRUE(base);

    Destroy(recorder->GetSceneObject());
    Tick();
    EXPECT_FALSE(derived);
    EXPECT_FALSE(base);
    EXPECT_FALSE(root);
    // Converting or casting a dead reference gives a null one, not the stale pointer.
    EXPECT_FALSE(Ref<Component>(derived));
    EXPECT_FALSE(RefCast<Recorder>(base));
    // Dead references compare equal even when their static types differ, as both read as null.
    EXPECT_TRUE(base == derived);
}

TEST_F(SceneObjectTest, FindFollowsChildPaths) {
    SceneObject* root = Make("Root");
    SceneObject* a = Make("a", root);
    SceneObject* b = Make("b", a);
    SceneObject* c = Make("c", b);
    // A decoy: this second "b" has no children. Looking up "b/c" from the root must therefore give
    // null, which shows that Find walks direct children and doesn't fall back to the deeper a/b/c.
    Make("b", root);
    b->SetActive(false);  // inactive objects are found too

    struct Case {
        const char* path;
        SceneObject* expected;
    };
    // Empty segments are skipped, so "a//b" equals "a/b" and a trailing slash changes nothing.
    // Matching is case-sensitive, and a path that fails at its last segment gives null, not the
    // deepest match.
    const Case cases[] = {
        {"a", a},          {"a/b", b},       {"a/b/c", c},      {"a//b", b},        {"a/b/c/", c},
        {"b/c", nullptr},  {"a/x", nullptr}, {"x", nullptr},    {"a/b/c/d", nullptr}, {"A", nullptr},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.path);
        EXPECT_EQ(root->Find(tc.path), tc.expected);
        EXPECT_EQ(root->GetTransform()->Find(tc.path), tc.expected ? tc.expected->GetTransform() : nullptr);
    }
    // Find is relative to the object it is called on and leaves that object's name out, whereas
    // Path starts with the root's own name.
    EXPECT_EQ(a->Find("b/c"), c);
    EXPECT_EQ(c->Path(), "Root/a/b/c");
    EXPECT_EQ(root->Path(), "Root");
    EXPECT_EQ(c->Root(), root);
    EXPECT_TRUE(c->IsChildOf(a));
    EXPECT_FALSE(a->IsChildOf(c));
}

TEST_F(SceneObjectTest, FindInDescendantsSearchesDepthFirst) {
    // Root { Branch { Leaf(deep) }, Leaf(shallow) }: depth first reaches the deep one first.
    SceneObject* root = Make("Root");
    SceneObject* branch = Make("Branch", root);
    SceneObject* deep = Make("Leaf", branch);
    SceneObject* shallow = Make("Leaf", root);
    EXPECT_EQ(root->FindInDescendants("Leaf"), deep);
    EXPECT_EQ(root->FindInDescendants("Root"), nullptr);  // the object itself is not searched
    EXPECT_EQ(root->FindInDescendants("Nothing"), nullptr);

    // With the deep leaf gone, Branch has no match left and the search moves on to the root's next
    // child.
    Destroy(deep);
    Tick();
    EXPECT_EQ(root->FindInDescendants("Leaf"), shallow);
}

TEST_F(SceneObjectTest, SiblingIndexMovesWithinTheParent) {
    struct Case {
        const char* name;
        int index;
        const char* order;
        int readBack;
    };
    // The index is the final position, counted after the object is taken out. Moving "a" to 2
    // leaves "bcd" and inserts before "d", giving "bcad". Out-of-range values clamp: 99 puts "b"
    // last at index 3, and -5 puts "c" first at index 0.
    const Case cases[] = {
        {"a", 2, "bcad", 2},   {"d", 0, "dabc", 0},  {"b", 99, "acdb", 3},
        {"c", -5, "cabd", 0},  {"b", 1, "abcd", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " to " + std::to_string(c.index));
        SceneObject* parent = Make("Parent");
        for (const char* name : {"a", "b", "c", "d"}) Make(name, parent);
        SceneObject* moved = parent->Find(c.name);
        moved->SetSiblingIndex(c.index);
        EXPECT_EQ(ChildNames(*parent), c.order);
        EXPECT_EQ(moved->GetSiblingIndex(), c.readBack);
        EXPECT_EQ(parent->GetChild(c.readBack), moved);
    }

    // Roots order the same way within their scene.
    SceneObject* first = m_scene.Roots().front().get();
    SceneObject* last = Make("Last");
    last->SetAsFirstSibling();
    EXPECT_EQ(m_scene.Roots().front().get(), last);
    EXPECT_EQ(first->GetSiblingIndex(), 1);
    last->SetAsLastSibling();
    EXPECT_EQ(last->GetSiblingIndex(), m_scene.RootCount() - 1);
}

TEST_F(SceneObjectTest, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    for (bool worldPositionStays : {true, false}) {
        SCOPED_TRACE(worldPositionStays ? "world pose stays" : "local pose stays");
        SceneObject* parent = Make("Parent");
        parent->GetTransform()->SetLocalPosition({10, 0, 0});
        parent->GetTransform()->SetLocalEulerAngles({0, 90, 0});
        parent->GetTransform()->SetLocalScale({2, 2, 2});
        SceneObject* object = Make("Object");
        Transform* t = object->GetTransform();
        t->SetLocalPosition({12, 1, 0});
        t->SetLocalEulerAngles({0, 30, 0});
        // Saved by value because SetParent rewrites the local rotation, and the world rotation has
        // to be compared with what it was before.
        const Quaternion rotationBefore = t->Rotation();

        ASSERT_TRUE(object->SetParent(parent, worldPositionStays));
        EXPECT_EQ(object->Parent(), parent);
        EXPECT_EQ(ChildNames(*parent), "Object");
        if (worldPositionStays) {
            ExpectNear(t->Position(), {12, 1, 0});
            ExpectSameRotation(t->Rotation(), rotationBefore);
            ExpectNear(t->LossyScale(), {1, 1, 1});
            // Yaw 90 takes local +z to world +x, scaled by 2: world (12, 1, 0) is local (0, 0.5, 1).
            ExpectNear(t->LocalPosition(), {0, 0.5f, 1});
            // The parent scales by 2, so the local scale must halve to keep a world scale of 1.
            ExpectNear(t->LocalScale(), {0.5f, 0.5f, 0.5f});
        } else {
            ExpectNear(t->LocalPosition(), {12, 1, 0});
            ExpectNear(t->LocalScale(), {1, 1, 1});
            // The unchanged local position now means another place. (12, 1, 0) is scaled to (24,
            // 2, 0), yaw 90 turns local +x to world -z, and adding the parent's position gives
            // (10, 2, -24).
            ExpectNear(t->Position(), parent->GetTransform()->TransformPoint({12, 1, 0}));
            ExpectNear(t->LossyScale(), {2, 2, 2});
        }

        // Back to the scene root: the world pose is kept again.
        const Vector3 world = t->Position();
        // Relies on the default second argument, which keeps the world pose. A root has no parent
        // transform, so its local position then equals its world position, in both passes.
        ASSERT_TRUE(object->SetParent(nullptr));
        EXPECT_EQ(object->Parent(), nullptr);
        EXPECT_EQ(object->GetScene(), &m_scene);
        ExpectNear(t->LocalPosition(), world);
        // The object is a root again and no longer goes with the parent, so both need destroying.
        Destroy(parent);
        Destroy(object);
        Tick();
    }
}

TEST_F(SceneObjectTest, SetParentRefusesACycle) {
    SceneObject* a = Make("a");
    SceneObject* b = Make("b", a);
    SceneObject* c = Make("c", b);
    struct Case {
        SceneObject* object;
        SceneObject* newParent;
    };
    // Covers a grandchild, a direct child, the object itself and a cycle below the root. The
    // capture is made anew for each case, so an error from an earlier one can't satisfy the check.
    for (const Case& tc : {Case{a, c}, Case{a, b}, Case{a, a}, Case{b, c}}) {
        SCOPED_TRACE(tc.object->Name() + " under " + tc.newParent->Name());
        LogCapture log;
        EXPECT_FALSE(tc.object->SetParent(tc.newParent));
        EXPECT_TRUE(log.Contains(tc.object->Path(), LogLevel::Error)) << log.Text();
    }
    // A refused call must leave every link as it was, since a half-done move would detach part of
    // the tree.
    EXPECT_EQ(a->Parent(), nullptr);
    EXPECT_EQ(b->Parent(), a);
    EXPECT_EQ(c->Parent(), b);
    EXPECT_EQ(c->Path(), "a/b/c");
    EXPECT_TRUE(c->SetParent(b));  // the current parent: nothing to do
    // Setting the same parent again returns true without adding a second entry for the child.
    EXPECT_EQ(b->ChildCount(), 1);
}

TEST_F(SceneObjectTest, ReparentingAcrossActivityRunsTheHooks) {
    SceneObject* off = Make("Off");
    off->SetActive(false);
    SceneObject* object = Make("Object");
    AddRecorder(object, "r");
    // Empties the journal of the hooks that ran during setup, so the comparisons below see just
    // what SetParent causes.
    TakeJournal();

    // The object's own active flag isn't touched; it turns inactive through its parent. OnDisable
    // is in the journal right after the call, with no Tick() in between.
    ASSERT_TRUE(object->SetParent(off));
    EXPECT_FALSE(object->ActiveInHierarchy());
    EXPECT_EQ(TakeJournal(), (Journal{"r.OnDisable"}));
    ASSERT_TRUE(object->SetParent(nullptr));
    // OnEnable comes alone: Awake already ran when the recorder was added, and it isn't repeated.
    EXPECT_EQ(TakeJournal(), (Journal{"r.OnEnable"}));

    // An object first made under an inactive parent wakes when it is moved out.
    SceneObject* dormant = Make("Dormant", off);
    AddRecorder(dormant, "d");
    // Adding a component under an inactive parent runs no hook at all. Awake is held back until
    // the object first becomes active, and then comes before OnEnable.
    EXPECT_EQ(TakeJournal(), Journal{});
    ASSERT_TRUE(dormant->SetParent(object));
    EXPECT_EQ(TakeJournal(), (Journal{"d.Awake", "d.OnEnable"}));
}

TEST_F(SceneObjectTest, ComponentLookupsSkipInactiveObjectsUnlessAsked) {
    SceneObject* root = Make("Root");
    SceneObject* off = Make("Off", root);
    SceneObject* leaf = Make("Leaf", off);
    Plain* onLeaf = leaf->AddComponent<Plain>();
    Plain* onRoot = root->AddComponent<Plain>();
    off->SetActive(false);

    EXPECT_EQ(root->GetComponentInChildren<Plain>(), onRoot);
    // The downward search skips the starting object too if it is inactive, so asking Off itself
    // finds nothing without the flag.
    EXPECT_EQ(off->GetComponentInChildren<Plain>(), nullptr);
    EXPECT_EQ(off->GetComponentInChildren<Plain>(true), onLeaf);
    // The upward search begins at the object itself and accepts its component here, although Leaf
    // is inactive through Off. From Off, which has no Plain, it goes on to Root.
    EXPECT_EQ(leaf->GetComponentInParent<Plain>(), onLeaf);
    EXPECT_EQ(off->GetComponentInParent<Plain>(), onRoot);
    EXPECT_EQ(onLeaf->GetComponent<Transform>(), leaf->GetTransform());

    std::vector<Plain*> found;
    root->GetComponentsInChildren(found, true);
    // Results follow the hierarchy from the top down, not the order of creation: onLeaf was added
    // before onRoot but comes second.
    EXPECT_EQ(found, (std::vector<Plain*>{onRoot, onLeaf}));
    // Cleared by hand, so the next comparison holds whether or not the call appends to what the
    // vector already contains.
    found.clear();
    root->GetComponentsInChildren(found);
    EXPECT_EQ(found, (std::vector<Plain*>{onRoot}));
}

}  // namespace
}  // namespace eng::test
