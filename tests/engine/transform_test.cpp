/*
 * Checks how local poses combine into world poses down a hierarchy, how world values are converted
 * back to local ones, and how version stamps report changes. The pose tests compare against
 * hand-worked numbers. The cache tests compare against the Walked functions, which recompute the
 * world pose from the root on each call and so serve as the reference. The version tests follow
 * one pattern: remember a stamp, make a change, then ask HasChangedSince on the links above, below
 * and beside it. Tests that loop over cases destroy their objects and tick before building the
 * next set.
 */
#include "engine/scene/transform.h"

#include "engine/ui/rect_transform.h"
#include "tests/engine/scene_fixture.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace eng::test {
namespace {

using TransformTest = SceneTest;

constexpr float kEpsilon = 1e-4f;

// The defaults form the identity pose, so a case can leave out trailing fields: {{1, 2, 3}} is a
// position with no turn and unit scale.
struct Pose {
    Vector3 position{0, 0, 0};
    Vector3 euler{0, 0, 0};
    Vector3 scale{1, 1, 1};
};

// A chain of objects, outermost first; returns the innermost.
SceneObject* MakeChain(const std::vector<Pose>& poses) {
    // A null parent makes the first link a root. An empty list would return null, so callers pass
    // at least one pose.
    SceneObject* object = nullptr;
    for (const Pose& pose : poses) {
        object = SceneObject::Create("Link", object);
        Transform* t = object->GetTransform();
        t->SetLocalPosition(pose.position);
        t->SetLocalEulerAngles(pose.euler);
        t->SetLocalScale(pose.scale);
    }
    return object;
}

TEST_F(TransformTest, WorldPoseComesThroughRotatedAndScaledParents) {
    struct Case {
        const char* name;
        // Outermost first, the order MakeChain expects. An empty list makes the tested object a
        // root.
        std::vector<Pose> parents;
        Pose local;
        // Scale applies first, then rotation, then translation. In the unevenly scaled case the
        // child's (1, 0, 0) is stretched to (2, 0, 0), the yaw turns it to (0, 0, -2), and the
        // parent's position gives (0, 5, -2).
        Vector3 worldPosition;
        // In the two-level case the inner parent's (0, 0, 2) is yawed to (2, 0, 0) and lands at
        // (3, 0, 0). The child's (0, 0, 1) is tripled, yawed to (3, 0, 0) and ends at (6, 0, 0).
        // The yaws of 90 and -90 cancel, so the world angles are zero.
        Vector3 worldEuler;
    };
    // Yaw 90 turns +z into +x and +x into -z; pitch 90 tips +z down to -y.
    const Case cases[] = {
        {"no parent", {}, {{1, 2, 3}, {0, 40, 0}}, {1, 2, 3}, {0, 40, 0}},
        {"translated parent", {{{1, 2, 3}}}, {{1, 0, 0}}, {2, 2, 3}, {0, 0, 0}},
        {"yawed parent", {{{10, 0, 0}, {0, 90, 0}}}, {{0, 0, 1}, {0, 30, 0}}, {11, 0, 0}, {0, 120, 0}},
        {"scaled parent", {{{0, 0, 0}, {0, 0, 0}, {2, 2, 2}}}, {{1, 2, 3}}, {2, 4, 6}, {0, 0, 0}},
        {"yawed, unevenly scaled parent", {{{0, 5, 0}, {0, 90, 0}, {2, 1, 1}}}, {{1, 0, 0}}, {0, 5, -2}, {0, 90, 0}},
        {"pitched parent", {{{0, 0, 0}, {90, 0, 0}}}, {{0, 0, 1}}, {0, -1, 0}, {90, 0, 0}},
        // The parent's turn applies after the child's own: pitch first, then the parent's yaw.
        {"pitched child of a yawed parent", {{{0, 0, 0}, {0, 90, 0}}}, {{0, 0, 1}, {90, 0, 0}}, {1, 0, 0}, {90, 90, 0}},
        {"two levels",
         {{{1, 0, 0}, {0, 90, 0}}, {{0, 0, 2}, {0, 0, 0}, {3, 3, 3}}},
         {{0, 0, 1}, {0, -90, 0}},
         {6, 0, 0},
         {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Pose> chain = c.parents;
        // The tested pose goes last, so MakeChain returns its object and not one of the parents.
        chain.push_back(c.local);
        Transform* t = MakeChain(chain)->GetTransform();
        ExpectNear(t->Position(), c.worldPosition);
        ExpectSameRotation(t->Rotation(), EulerToQuaternion(c.worldEuler));
        ExpectNear(t->Forward(), Rotate(EulerToQuaternion(c.worldEuler), {0, 0, 1}));

        // Setting the world pose writes back the local pose that produced it.
        t->SetLocalPosition({0, 0, 0});
        // With the local pose cleared first, a world setter that did nothing would fail the checks
        // below.
        t->SetLocalRotation(kIdentityRotation);
        t->SetPosition(c.worldPosition);
        t->SetRotation(EulerToQuaternion(c.worldEuler));
        ExpectNear(t->LocalPosition(), c.local.position);
        ExpectSameRotation(t->LocalRotation(), EulerToQuaternion(c.local.euler));
        // A root has no parent space to convert into. For the others, the world position seen from
        // the parent must equal the local position.
        if (Transform* parent = t->Parent()) {
            ExpectNear(parent->InverseTransformPoint(t->Position()), c.local.position);
        }
        Destroy(t->GetSceneObject()->Root());
        Tick();
    }
}

TEST_F(TransformTest, TransformPointAndItsInverseRoundTrip) {
    // Uneven scales above turned children skew the world matrix, a shape no single position,
    // rotation and scale can express. The inverse has to hold for that case too.
    Transform* t = MakeChain({{{3, -1, 2}, {20, 70, 10}, {2, 0.5f, 1.5f}},
                              {{1, 1, -4}, {-35, 200, 45}, {1, 3, 1}},
                              {{0, 2, 0}, {0, 0, 0}, {0.25f, 0.25f, 0.25f}}})
                       ->GetTransform();
    ExpectNear(t->TransformPoint({0, 0, 0}), t->Position());
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{1, -2, 3.5f}, Vector3{-100, 50, 7}}) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
        // The tolerance is wider than for a unit vector because one point lies 100 units out,
        // where float rounding errors are larger.
        ExpectNear(t->InverseTransformPoint(t->TransformPoint(p)), p, 1e-3f);
        ExpectNear(t->TransformPoint(t->InverseTransformPoint(p)), p, 1e-3f);
        ExpectNear(t->InverseTransformDirection(t->TransformDirection(p)), p, 1e-3f);
    }
    // Directions turn but do not scale.
    EXPECT_NEAR(glm::length(t->TransformDirection({0, 0, 1})), 1.0f, kEpsilon);
    ExpectNear(t->TransformDirection({0, 0, 1}), t->Forward());

    // A matrix times its inverse is the identity, so ones are expected on the diagonal and zeros
    // elsewhere. glm indexes the column first.
    const glm::mat4 product = t->WorldMatrix() * t->WorldToLocalMatrix();
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) EXPECT_NEAR(product[column][row], column == row ? 1.0f : 0.0f, 1e-4f);
    }
}

TEST_F(TransformTest, EulerAnglesReadBackWithinZeroTo360) {
    struct Case {
        Vector3 set;
        Vector3 expected;
    };
    // Angles wrap by whole turns: -30 reads as 330, 725 as 5 and -350 as 10. A pitch of 100 reads
    // as 180 - 100 = 80 with yaw and roll both turned by 180, which is the same orientation.
    const Case cases[] = {
        {{-30, -45, -10}, {330, 315, 350}},
        {{370, 725, -350}, {10, 5, 10}},
        {{45, 180, 90}, {45, 180, 90}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, -0.001f, 0}, {0, 359.999f, 0}},
        // Past the pole the same rotation reads back with the pitch folded under 90.
        {{100, 0, 0}, {80, 180, 180}},
        {{-100, 0, 0}, {280, 180, 180}},
    };
    SceneObject* parent = Make("Parent");
    // This yaw must not show in the local angles read in the loop. It matters only for the world
    // angles checked after it.
    parent->GetTransform()->SetLocalEulerAngles({0, 350, 0});
    Transform* t = Make("Child", parent)->GetTransform();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.set.x << "," << c.set.y << "," << c.set.z);
        t->SetLocalEulerAngles(c.set);
        const Vector3 local = t->LocalEulerAngles();
        for (int axis = 0; axis < 3; ++axis) {
            // DeltaAngle below treats 0 and 360 as equal, so the half-open range needs its own two
            // checks.
            EXPECT_GE(local[axis], 0.0f);
            EXPECT_LT(local[axis], 360.0f);
            // The difference is taken around the circle, so a reading of 359.9999 still matches an
            // expected 0, where plain subtraction would be almost 360 off.
            EXPECT_NEAR(DeltaAngle(local[axis], c.expected[axis]), 0.0f, 2e-3f) << "axis " << axis;
        }
        // The three numbers may differ from those set, as with a pitch of 100, but they must
        // describe the same orientation.
        ExpectSameRotation(EulerToQuaternion(local), EulerToQuaternion(c.set));
    }

    // A world yaw of 350 + 20 reads as 10, not 370.
    t->SetLocalEulerAngles({0, 20, 0});
    const Vector3 world = t->EulerAngles();
    EXPECT_NEAR(world.y, 10.0f, 1e-3f);
    EXPECT_NEAR(DeltaAngle(world.x, 0.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(DeltaAngle(world.z, 0.0f), 0.0f, 1e-3f);
    t->SetEulerAngles({0, 90, 0});
    // The local yaw is the world yaw less the parent's: 90 - 350 = -260, which reads as 100.
    EXPECT_NEAR(t->LocalEulerAngles().y, 100.0f, 1e-3f);
}

// The world matrix walked from the root through every local pose, with nothing cached: what the cache must equal.
glm::mat4 WalkedWorldMatrix(const Transform& t) {
    // The product acts on a point from right to left: scale, then turn, then offset.
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
                            glm::scale(glm::mat4(1.0f), t.LocalScale());
    const Transform* parent = t.Parent();
    // The parent's matrix goes on the left because it acts after the local one. The recursion ends
    // at the root, whose local matrix is its world matrix.
    return parent ? WalkedWorldMatrix(*parent) * local : local;
}

// Rotations are multiplied on their own and not taken from the walked matrix, because uneven scale
// under a turned parent skews that matrix's axes.
Quaternion WalkedRotation(const Transform& t) {
    const Transform* parent = t.Parent();
    return parent ? WalkedRotation(*parent) * t.LocalRotation() : t.LocalRotation();
}

// Besides checking, this reads the world matrix, position and rotation, so a call before the next
// change leaves values behind that could go stale.
void ExpectMatchesWalk(const Transform& t) {
    const glm::mat4 walked = WalkedWorldMatrix(t);
    const glm::mat4 cached = t.WorldMatrix();
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            EXPECT_NEAR(cached[column][row], walked[column][row], 1e-3f) << "column " << column << " row " << row;
        }
    }
    // Column 3 of the matrix holds the translation.
    ExpectNear(t.Position(), Vector3(walked[3]), 1e-3f);
    ExpectSameRotation(t.Rotation(), WalkedRotation(t));
}

// Ten links, each offset, turned and scaled a little, so every level changes the world pose below it.
std::vector<Transform*> MakeDeepChain(int depth = 10) {
    // The index in this vector is the depth: chain[0] is the root and chain[9] the innermost of
    // ten. The pointers do not own the transforms, so they must not be used after the chain is
    // destroyed.
    std::vector<Transform*> chain;
    SceneObject* object = nullptr;
    for (int i = 0; i < depth; ++i) {
        object = SceneObject::Create("Link" + std::to_string(i), object);
        Transform* t = object->GetTransform();
        // Link 4, for example, gets position (1, 0.5, 2), angles (20, 20, 0) and scale (1, 1.2,
        // 1).
        t->SetLocalPosition({1.0f, 0.5f * static_cast<float>(i % 3), 2.0f});
        t->SetLocalEulerAngles({5.0f * static_cast<float>(i), 20.0f, static_cast<float>(i % 2) * 10.0f});
        t->SetLocalScale({1.0f, 1.0f + 0.05f * static_cast<float>(i), 1.0f});
        chain.push_back(t);
    }
    return chain;
}

// Both vectors run parallel to the chain, so index i in each belongs to link i.
struct Snapshot {
    std::vector<Transform::Version> versions;
    std::vector<glm::mat4> matrices;
};

Snapshot Take(const std::vector<Transform*>& chain) {
    Snapshot snapshot;
    for (const Transform* t : chain) {
        snapshot.versions.push_back(t->WorldVersion());
        snapshot.matrices.push_back(t->WorldMatrix());
    }
    return snapshot;
}

// A move may touch only some elements of a matrix, so a change is judged by the one that moved
// furthest.
float LargestDifference(const glm::mat4& a, const glm::mat4& b) {
    float largest = 0.0f;
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) largest = std::max(largest, std::abs(a[column][row] - b[column][row]));
    }
    return largest;
}

TEST_F(TransformTest, MovingALinkOfADeepChainChangesItAndEveryLinkBelowAndNothingAbove) {
    struct Case {
        const char* what;
        int link;  // the one changed
        std::function<void(Transform&)> change;
    };
    const Case cases[] = {
        {"root position", 0, [](Transform& t) { t.SetLocalPosition(t.LocalPosition() + Vector3{0, 3, 0}); }},
        {"root rotation", 0, [](Transform& t) { t.Rotate({0, 45, 0}); }},
        {"middle scale", 4, [](Transform& t) { t.SetLocalScale({2, 2, 2}); }},
        {"middle world position", 6, [](Transform& t) { t.SetPosition(t.Position() + Vector3{1, 0, 0}); }},
        {"middle world rotation", 3, [](Transform& t) { t.SetEulerAngles({0, 10, 0}); }},
        {"leaf translation", 9, [](Transform& t) { t.Translate({0, 0, 1}); }},
        {"leaf look-at", 9, [](Transform& t) { t.LookAt(t.Position() + Vector3{1, 1, 0}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new chain for each case keeps one change from leaking into the stamps of the next.
        std::vector<Transform*> chain = MakeDeepChain();
        const Snapshot before = Take(chain);
        const Transform::Version changedLocal = chain[c.link]->LocalVersion();

        c.change(*chain[c.link]);

        // Only the changed link's local stamp is checked. The links below it move through their
        // parent and are judged by their world version.
        EXPECT_GT(chain[c.link]->LocalVersion(), changedLocal);
        for (int i = 0; i < static_cast<int>(chain.size()); ++i) {
            SCOPED_TRACE(i);
            const Transform& t = *chain[i];
            if (i < c.link) {
                EXPECT_FALSE(t.HasChangedSince(before.versions[i])) << "an ancestor of the change";
                // Exact equality is meant here: with nothing changed above the link, an ancestor's
                // matrix must come back bit for bit.
                EXPECT_EQ(t.WorldMatrix(), before.matrices[i]);
            } else {
                EXPECT_TRUE(t.HasChangedSince(before.versions[i]));
                // Newer has to mean larger, since a reader compares its remembered stamp with the
                // current one.
                EXPECT_GT(t.WorldVersion(), before.versions[i]);
                EXPECT_GT(LargestDifference(t.WorldMatrix(), before.matrices[i]), 1e-3f) << "the link and all below moved";
            }
            ExpectMatchesWalk(t);
        }
        // Reading does not count as a change.
        const Snapshot after = Take(chain);
        // The loop above has read matrices, positions and rotations of the whole chain, and a
        // second round of reads must still leave the stamps alone.
        for (std::size_t i = 0; i < chain.size(); ++i) EXPECT_FALSE(chain[i]->HasChangedSince(after.versions[i]));
        Destroy(chain.front()->GetSceneObject());
        Tick();
    }
}

TEST_F(TransformTest, ASiblingSubtreeKeepsItsVersionWhenTheOtherMoves) {
    SceneObject* root = Make("Root");
    Transform* left = Make("Left", root)->GetTransform();
    Transform* leftChild = Make("LeftChild", left->GetSceneObject())->GetTransform();
    Transform* right = Make("Right", root)->GetTransform();
    // The stamps are taken after the whole tree is built, so building it cannot be mistaken for
    // the move.
    const Transform::Version rootVersion = root->GetTransform()->WorldVersion();
    const Transform::Version rightVersion = right->WorldVersion();
    const Transform::Version leftChildVersion = leftChild->WorldVersion();

    left->SetLocalPosition({0, 1, 0});
    EXPECT_FALSE(root->GetTransform()->HasChangedSince(rootVersion));
    EXPECT_FALSE(right->HasChangedSince(rightVersion));
    EXPECT_TRUE(leftChild->HasChangedSince(leftChildVersion));
    // LeftChild has an identity local pose, so it sits exactly where Left was moved to.
    ExpectNear(leftChild->Position(), {0, 1, 0});
}

TEST_F(TransformTest, TheCachedWorldPoseFollowsEveryChangeAsTheWalkedOneDoes) {
    // Reads between the changes fill the caches, so a stale cache would show up in the next comparison.
    std::vector<Transform*> chain = MakeDeepChain();
    // The steps run in order on one chain and build on each other. Step 4 hangs links 7 to 9 under
    // link 1, step 6 makes link 8 a root that keeps link 9, and step 7 puts it under link 3. From
    // step 4 on, the index no longer gives the depth.
    const std::function<void()> steps[] = {
        [&] { chain[0]->SetLocalEulerAngles({10, 200, -30}); },
        [&] { chain[9]->SetLocalPosition({-4, 2, 0}); },
        [&] { chain[5]->SetLocalScale({0.5f, 3, 1}); },
        [&] { chain[2]->Rotate({0, 0, 90}, true); },
        [&] { chain[7]->SetParent(chain[1]); },
        [&] { chain[1]->SetPosition({100, -50, 3}); },
        [&] { chain[8]->SetParent(nullptr, false); },
        [&] { chain[8]->SetParent(chain[3], true); },
        [&] { chain[4]->SetRotation(EulerToQuaternion({30, 60, 90})); },
        [&] { chain[0]->SetLocalScale({2, 2, 2}); },
    };
    for (std::size_t step = 0; step < std::size(steps); ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step);
        steps[step]();
        // All links are checked after each step, including detached ones and those the step should
        // not have touched.
        for (const Transform* t : chain) {
            ExpectMatchesWalk(*t);
            // The round trip goes through the inverse matrix as well, so an inverse left over from
            // an earlier pose would fail here.
            ExpectNear(t->InverseTransformPoint(t->TransformPoint({1, 2, 3})), {1, 2, 3}, 1e-2f);
        }
    }
}

TEST_F(TransformTest, SettingTheValueATransformAlreadyHasIsNoChange) {
    struct Case {
        const char* what;
        std::function<void(Transform&)> set;
        // Whether both the local stamp and the child's world stamp are expected to move.
        bool changes;
    };
    // The repeated angles {0, 30, 0} equal the pose set in the loop below, and the two have to be
    // kept in step. A shift of 1e-3 still counts as a change, so the setters must not round small
    // differences away.
    const Case cases[] = {
        {"same local position", [](Transform& t) { t.SetLocalPosition(t.LocalPosition()); }, false},
        {"same local rotation", [](Transform& t) { t.SetLocalRotation(t.LocalRotation()); }, false},
        {"same local scale", [](Transform& t) { t.SetLocalScale(t.LocalScale()); }, false},
        {"same local Euler angles", [](Transform& t) { t.SetLocalEulerAngles({0, 30, 0}); }, false},
        {"the current parent again", [](Transform& t) { t.SetParent(t.Parent()); }, false},
        {"a zero world translation of a root", [](Transform& t) { t.Translate({0, 0, 0}, true); }, false},
        {"a new local position", [](Transform& t) { t.SetLocalPosition(t.LocalPosition() + Vector3{0, 0, 1e-3f}); },
         true},
        {"a new local rotation", [](Transform& t) { t.SetLocalEulerAngles({0, 31, 0}); }, true},
        {"a new local scale", [](Transform& t) { t.SetLocalScale({1, 1, 2}); }, true},
        {"a new world position", [](Transform& t) { t.SetPosition({9, 9, 9}); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* object = Make("Object");
        Transform* t = object->GetTransform();
        t->SetLocalPosition({1, 2, 3});
        t->SetLocalEulerAngles({0, 30, 0});
        // The child is never touched itself, so its stamp shows whether the change, or the lack of
        // one, passes down the hierarchy.
        Transform* child = Make("Child", object)->GetTransform();
        const Transform::Version local = t->LocalVersion();
        const Transform::Version childWorld = child->WorldVersion();
        c.set(*t);
        EXPECT_EQ(t->LocalVersion() != local, c.changes);
        EXPECT_EQ(child->HasChangedSince(childWorld), c.changes);
        Destroy(object);
        Tick();
    }
}

TEST_F(TransformTest, ReparentingChangesTheVersionOfTheSubtreeWhetherOrNotTheWorldPoseStays) {
    // True asks SetParent to keep the world pose and rework the local one, false to keep the local
    // pose and let the world one move.
    for (bool worldPositionStays : {true, false}) {
        SCOPED_TRACE(worldPositionStays ? "world pose stays" : "local pose stays");
        Transform* oldParent = Make("Old")->GetTransform();
        oldParent->SetLocalPosition({5, 0, 0});
        Transform* newParent = Make("New")->GetTransform();
        newParent->SetLocalPosition({0, 0, 5});
        newParent->SetLocalEulerAngles({0, 90, 0});
        Transform* moved = Make("Moved", oldParent->GetSceneObject())->GetTransform();
        moved->SetLocalPosition({1, 0, 0});
        Transform* below = Make("Below", moved->GetSceneObject())->GetTransform();
        below->SetLocalPosition({0, 1, 0});
        // The new parent was stamped last; the re-parenting must still read as newer than everything.
        newParent->SetLocalScale({1, 1, 1.5f});
        const Vector3 belowBefore = below->Position();
        // These stamps are read after the last setup change, so only the re-parenting can make
        // them out of date.
        const Transform::Version movedVersion = moved->WorldVersion();
        const Transform::Version belowVersion = below->WorldVersion();
        const Transform::Version oldVersion = oldParent->WorldVersion();
        const Transform::Version newVersion = newParent->WorldVersion();

        ASSERT_TRUE(moved->SetParent(newParent, worldPositionStays));
        EXPECT_TRUE(moved->HasChangedSince(movedVersion));
        EXPECT_TRUE(below->HasChangedSince(belowVersion));
        EXPECT_GT(below->WorldVersion(), newVersion);
        EXPECT_FALSE(oldParent->HasChangedSince(oldVersion));
        EXPECT_FALSE(newParent->HasChangedSince(newVersion));
        if (worldPositionStays) {
            // The position stays at (5, 0, 0) + (1, 0, 0) + (0, 1, 0) = (6, 1, 0), yet the stamps
            // above had to change.
            ExpectNear(below->Position(), belowBefore);
        } else {
            // Under the new parent the offset (1, 1, 0) is yawed to (0, 1, -1) and lands at (0, 1,
            // 4), about 7.2 units from (6, 1, 0).
            EXPECT_GT(Distance(below->Position(), belowBefore), 1.0f);
        }
        ExpectMatchesWalk(*below);
        Destroy(oldParent->GetSceneObject());
        Destroy(newParent->GetSceneObject());
        Tick();
    }
}

TEST_F(TransformTest, ANewTransformReadsAsChangedAndReplacingATransformKeepsThePoseButChangesTheVersion) {
    Transform* first = Make("First")->GetTransform();
    Transform* second = Make("Second")->GetTransform();
    EXPECT_GT(second->WorldVersion(), first->WorldVersion()) << "each new transform has a fresh stamp";

    SceneObject* panel = Make("Panel");
    panel->GetTransform()->SetLocalPosition({3, 4, 0});
    Transform* child = Make("Child", panel)->GetTransform();
    child->SetLocalPosition({1, 0, 0});
    const Transform::Version before = child->WorldVersion();
    // This replaces the panel's transform object, so the test holds no pointer to the old one. The
    // child keeps its own transform and only gets a new parent.
    panel->UseTransform<RectTransform>();
    EXPECT_TRUE(child->HasChangedSince(before)) << "its parent is a new transform";
    // The panel's (3, 4, 0) must carry over to the new transform, which puts the child at (4, 4,
    // 0).
    ExpectNear(child->Position(), {4, 4, 0});
    ExpectMatchesWalk(*child);
}

}  // namespace
}  // namespace eng::test
