/*
 * Drives recorder components through activation, enabling, frames and destruction, and compares
 * the hooks that ran with an expected journal. Entries read "label.Hook", and taking the journal
 * also empties it, so an expectation covers what happened since the last take. Tests discard the
 * setup entries that way before the step they are about. Frames are advanced by Tick, which runs
 * pending Starts, then the Updates, then the LateUpdates, and at its end carries out the requested
 * destructions.
 */
#include "engine/scene/component.h"

#include "tests/engine/scene_fixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace eng::test {
namespace {

using ::testing::IsEmpty;

using LifecycleTest = SceneTest;

TEST_F(LifecycleTest, HooksFollowActivityAndEnabledState) {
    SceneObject* object = Make("Box");
    object->SetActive(false);
    // Built by hand because it must be disabled before it is attached. The object takes ownership,
    // and `r` is a plain pointer that stays usable while the component lives.
    auto owned = std::make_unique<Recorder>(m_journal, "r");
    owned->SetEnabled(false);
    auto* r = static_cast<Recorder*>(object->AddComponent(std::move(owned)));

    struct Step {
        const char* what;
        std::function<void()> act;
        Journal expected;
    };
    // The steps share one object and build on each other, so their order matters. Awake follows
    // the object's activity alone, OnEnable needs the component enabled as well, and Start comes
    // once: reactivation brings back OnEnable and the updates without it.
    const Step steps[] = {
        {"added to an inactive object, disabled", [] {}, {}},
        {"object activated while disabled", [&] { object->SetActive(true); }, {"r.Awake"}},
        {"frame while disabled", [&] { Tick(); }, {}},
        {"enabled", [&] { r->SetEnabled(true); }, {"r.OnEnable"}},
        {"first enabled frame", [&] { Tick(); }, {"r.Start", "r.Update", "r.LateUpdate"}},
        {"second frame", [&] { Tick(); }, {"r.Update", "r.LateUpdate"}},
        {"disabled", [&] { r->SetEnabled(false); }, {"r.OnDisable"}},
        {"disabled again", [&] { r->SetEnabled(false); }, {}},
        {"re-enabled", [&] { r->SetEnabled(true); }, {"r.OnEnable"}},
        {"object deactivated", [&] { object->SetActive(false); }, {"r.OnDisable"}},
        {"frame while inactive", [&] { Tick(); }, {}},
        {"object reactivated", [&] { object->SetActive(true); }, {"r.OnEnable"}},
        {"frame after reactivation", [&] { Tick(); }, {"r.Update", "r.LateUpdate"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // An empty expectation is a real check: it shows that the step ran no hook, as when
        // disabling twice.
        EXPECT_EQ(TakeJournal(), step.expected);
    }
    EXPECT_TRUE(r->HasAwoken());
    EXPECT_TRUE(r->HasStarted());
}

TEST_F(LifecycleTest, StartWaitsForTheFirstEnabledFrame) {
    // Disabled before its pending Start runs, the component starts only once it is enabled again.
    Recorder* r = AddRecorder(Make("Box"), "r");
    EXPECT_EQ(TakeJournal(), (Journal{"r.Awake", "r.OnEnable"}));
    r->SetEnabled(false);
    Tick();
    EXPECT_FALSE(r->HasStarted());
    // Toggling before the frame must not queue Start twice; the two frames below expect a single
    // one.
    r->SetEnabled(true);
    r->SetEnabled(false);
    r->SetEnabled(true);
    TakeJournal();
    Tick(2);
    EXPECT_EQ(TakeJournal(), (Journal{"r.Start", "r.Update", "r.LateUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentsUpdateInSceneOrderAndLateUpdateAfterAllUpdates) {
    SceneObject* a = Make("A");
    SceneObject* child = Make("A1", a);
    SceneObject* b = Make("B");
    AddRecorder(a, "a");
    AddRecorder(child, "a1");
    AddRecorder(b, "b");
    TakeJournal();

    Tick();
    // Scene order puts a parent before its children and these before the next root: a, a1, b. All
    // Starts come before the first Update.
    EXPECT_EQ(TakeJournal(), (Journal{"a.Start", "a1.Start", "b.Start", "a.Update", "a1.Update", "b.Update",
                                      "a.LateUpdate", "a1.LateUpdate", "b.LateUpdate"}));

    // The order follows the siblings as they stand, so moving b changes the next frame. No Start
    // appears because all three have started.
    b->SetAsFirstSibling();
    Tick();
    EXPECT_EQ(TakeJournal(),
              (Journal{"b.Update", "a.Update", "a1.Update", "b.LateUpdate", "a.LateUpdate", "a1.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    SceneObject* object = Make("Box");
    bool added = false;
    AddRecorder(object, "a", [&](Recorder& r) {
        r.onUpdate = [&, object] {
            // `exchange` returns the old value: false on the first update, which adds the
            // component, and true afterwards. Without it, every frame would add another.
            if (std::exchange(added, true)) return;
            AddRecorder(object, "late");
        };
    });
    TakeJournal();

    Tick();
    // The newcomer wakes at once, in the middle of a's Update, but gets no LateUpdate in that
    // frame, because its Start is still to come.
    EXPECT_EQ(TakeJournal(), (Journal{"a.Start", "a.Update", "late.Awake", "late.OnEnable", "a.LateUpdate"}));
    Tick();
    EXPECT_EQ(TakeJournal(), (Journal{"late.Start", "a.Update", "late.Update", "a.LateUpdate", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesItsSubtreeAndReactivatingDoesNotWakeAgain) {
    SceneObject* parent = Make("P");
    SceneObject* child = Make("C", parent);
    SceneObject* grandchild = Make("G", child);
    SceneObject* dormant = Make("D", parent);
    // Switched off before its recorder is added, so "d" does not wake and is missing from the
    // journals until the end of the test.
    dormant->SetActive(false);
    AddRecorder(parent, "p");
    AddRecorder(child, "c");
    AddRecorder(grandchild, "g");
    AddRecorder(dormant, "d");
    EXPECT_EQ(TakeJournal(), (Journal{"p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "g.Awake", "g.OnEnable"}));
    Tick();
    TakeJournal();

    parent->SetActive(false);
    EXPECT_EQ(TakeJournal(), (Journal{"p.OnDisable", "c.OnDisable", "g.OnDisable"}));
    // ActiveSelf is the object's own flag and keeps its value when an ancestor is switched off;
    // ActiveInHierarchy takes the ancestors into account.
    EXPECT_TRUE(grandchild->ActiveSelf());
    EXPECT_FALSE(grandchild->ActiveInHierarchy());
    Tick();
    EXPECT_THAT(TakeJournal(), IsEmpty());

    parent->SetActive(true);
    EXPECT_EQ(TakeJournal(), (Journal{"p.OnEnable", "c.OnEnable", "g.OnEnable"}));

    // A child switched off on its own stays off when its parent comes back, and wakes when it is switched on.
    child->SetActive(false);
    parent->SetActive(false);
    parent->SetActive(true);
    // c and g were disabled with the child, so switching the parent off reports p alone, and
    // switching it on does not bring them back.
    EXPECT_EQ(TakeJournal(), (Journal{"c.OnDisable", "g.OnDisable", "p.OnDisable", "p.OnEnable"}));
    dormant->SetActive(true);
    EXPECT_EQ(TakeJournal(), (Journal{"d.Awake", "d.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrame) {
    SceneObject* a = Make("A");
    SceneObject* b = Make("B");
    SceneObject* b1 = Make("B1", b);
    SceneObject* c = Make("C");
    Recorder* ra = AddRecorder(a, "a");
    Recorder* rb = AddRecorder(b, "b");
    AddRecorder(b1, "b1");
    AddRecorder(c, "c");
    Tick();
    TakeJournal();

    // a destroys b during the updates; b goes before its child, and its OnDestroy takes c along in the same step.
    ra->onUpdate = [&] { Destroy(b); };
    rb->onDestroy = [&] { Destroy(c); };
    // These references read as false once their object is gone, so the test can ask about b, b1
    // and c without touching the raw pointers.
    Ref<SceneObject> bRef(b), b1Ref(b1), cRef(c);
    Tick();
    // Destroy merely marks b: it and its child still get their Update and LateUpdate in this
    // frame. The teardown then finishes one component, OnDisable and OnDestroy, before the next.
    EXPECT_EQ(TakeJournal(),
              (Journal{"a.Update", "b.Update", "b1.Update", "c.Update", "a.LateUpdate", "b.LateUpdate", "b1.LateUpdate",
                       "c.LateUpdate", "b.OnDisable", "b.OnDestroy", "b1.OnDisable", "b1.OnDestroy", "c.OnDisable",
                       "c.OnDestroy"}));
    EXPECT_FALSE(bRef);
    EXPECT_FALSE(b1Ref);
    EXPECT_FALSE(cRef);
    EXPECT_EQ(m_scene.RootCount(), 1);
    // The hook would otherwise call Destroy again with a pointer to an object that no longer
    // exists.
    ra->onUpdate = nullptr;
    Tick();
    EXPECT_EQ(TakeJournal(), (Journal{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyRunsOnDisableAndOnDestroyOnlyForWhatRan) {
    struct Case {
        const char* name;
        bool everActive;
        bool activeAtDestroy;
        bool enabled;
        bool destroyComponentOnly;
        Journal expected;
    };
    // A deactivated object had its OnDisable when it was switched off, before the journal was
    // emptied, so OnDestroy alone remains. One that was never active has not woken and gets
    // neither. The updates listed come from the frame at whose end the destruction happens.
    const Case cases[] = {
        {"active and enabled", true, true, true, false, {"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}},
        {"disabled component", true, true, false, false, {"r.OnDestroy"}},
        {"deactivated object", true, false, true, false, {"r.OnDestroy"}},
        {"never active", false, false, true, false, {}},
        {"component alone", true, true, true, true, {"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* object = Make(c.name);
        // Must come before the recorder is added, or it would wake at once and the case would not
        // be "never active".
        if (!c.everActive) object->SetActive(false);
        Recorder* r = AddRecorder(object, "r");
        r->SetEnabled(c.enabled);
        object->SetActive(c.activeAtDestroy);
        // Gets Awake, OnEnable and Start out of the way, so the journal compared below holds the
        // destroying frame alone.
        Tick();
        TakeJournal();

        Ref<SceneObject> objectRef(object);
        if (c.destroyComponentOnly) {
            Destroy(r);
        } else {
            Destroy(object);
        }
        // Destroy has been called, but the object lives until the end of the next frame.
        EXPECT_TRUE(objectRef);
        Tick();
        EXPECT_EQ(TakeJournal(), c.expected);
        EXPECT_EQ(static_cast<bool>(objectRef), c.destroyComponentOnly);
        if (c.destroyComponentOnly) {
            EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
            EXPECT_EQ(object->Components().size(), 1u);  // the transform stays
        }
    }
}

TEST_F(LifecycleTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    struct Case {
        const char* hook;
        bool unknownException;
    };
    const Case cases[] = {{"Awake", false},  {"OnEnable", false},   {"Start", false},     {"Update", false},
                          {"Update", true},  {"LateUpdate", false}, {"OnDisable", false}, {"OnDestroy", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.hook) + (c.unknownException ? " (not a std::exception)" : ""));
        // Declared inside the loop, so a message from an earlier case cannot satisfy a later one.
        LogCapture log;
        SceneObject* object = Make("Thrower");
        SceneObject* other = Make("Other");
        AddRecorder(object, "t", [&](Recorder& r) {
            auto thrower = [unknown = c.unknownException] {
                // An int is not a std::exception, so it has no message to log; the expected text
                // is then "unknown exception".
                if (unknown) throw 42;
                throw std::runtime_error("boom");
            };
            const std::string hook = c.hook;
            // `slots` and `names` are parallel: "Start" is index 2 in both and puts the thrower
            // into onStart. A new hook needs the same position in both, and the loop bound of 7
            // has to follow.
            std::function<void()>* slots[] = {&r.onAwake,      &r.onEnable,  &r.onStart,  &r.onUpdate,
                                              &r.onLateUpdate, &r.onDisable, &r.onDestroy};
            const char* names[] = {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"};
            for (int i = 0; i < 7; ++i) {
                if (hook == names[i]) *slots[i] = thrower;
            }
        });
        // One bystander shares the thrower's object and the other sits on its own, so the throw
        // must spare both neighbours in the object and the rest of the scene.
        AddRecorder(object, "u");
        AddRecorder(other, "o");
        Tick(2);
        Destroy(object);
        Destroy(other);
        Tick();

        // Every hook of every component ran in full, whatever the thrower did.
        Journal expected;
        // Goes component by component: t.Awake, t.OnEnable, u.Awake and so on. `each` passes a
        // single hook and so gives the frame order: t.Update, u.Update, o.Update.
        auto all = [&](std::initializer_list<const char*> hooks) {
            for (const char* label : {"t", "u", "o"}) {
                for (const char* hook : hooks) expected.push_back(std::string(label) + "." + hook);
            }
        };
        auto each = [&](const char* hook) { all({hook}); };
        all({"Awake", "OnEnable"});
        // One Start and three pairs of updates, for the two frames above and the one in which the
        // objects are destroyed.
        for (const char* hook : {"Start", "Update", "LateUpdate", "Update", "LateUpdate", "Update", "LateUpdate"}) {
            each(hook);
        }
        all({"OnDisable", "OnDestroy"});
        EXPECT_EQ(TakeJournal(), expected);
        // The log must name the hook that threw, at error level, and for a std::exception also the
        // object and the message.
        EXPECT_TRUE(log.Contains(std::string(c.hook) + " of ", LogLevel::Error)) << log.Text();
        EXPECT_TRUE(log.Contains(c.unknownException ? "unknown exception" : "'Thrower' threw: boom", LogLevel::Error))
            << log.Text();
    }
}

}  // namespace
}  // namespace eng::test
