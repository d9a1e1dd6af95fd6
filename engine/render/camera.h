#pragma once
// eng::Camera: a perspective view of the scene from its object's transform, looking along the object's forward
// (+z) with its up (+y). Every enabled camera on an active object draws its view in the scene pass, in
// ascending `depth` (equal depths in the order they were enabled): each view first clears the frame to the
// camera's background colour (the sky) and the farthest depth, so a later camera covers an earlier one. Post
// effects on the camera's object (engine/render/post_effect_chain.h) process its view.
//
// The projection: `fieldOfView` is the vertical angle; the horizontal one follows from the frame's aspect ratio.
//
// Cameras are looked up through the list of enabled ones (Main, AllCameras); the pointers they return are good
// for the current call only (keep a Ref<Camera> beyond it).
#include "engine/core/math.h"
#include "engine/scene/component.h"

#include <vector>

namespace eng {

class Camera : public Component {
public:
    // Vertical field of view in degrees, clamped to [1, 179] (default 60).
    float FieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees);
    // Distances along the view of the nearest and farthest drawn points (units; near > 0, far > near;
    // defaults 0.3 and 1000). A setter keeps the pair valid by moving the other plane when needed.
    float NearClipPlane() const { return m_nearClipPlane; }
    void SetNearClipPlane(float distance);
    float FarClipPlane() const { return m_farClipPlane; }
    void SetFarClipPlane(float distance);
    // The colour the view is cleared to before anything is drawn (default a pale sky blue).
    Color BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(Color color) { m_backgroundColor = color; }
    // Drawing order among cameras: lower first (default 0).
    float Depth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }

    // World to view: the camera at the origin looking along +z, +y up (a left-handed view space).
    glm::mat4 ViewMatrix() const;
    // View to clip space for a frame of `aspect` = width / height (OpenGL's clip cube, depth -1 near .. 1 far).
    glm::mat4 ProjectionMatrix(float aspect) const;

    // The camera whose view ends on top: the last one drawn (highest depth) among the enabled cameras of
    // active objects; null when there is none.
    static Camera* Main();
    // The enabled cameras of active objects in drawing order.
    static std::vector<Camera*> AllCameras();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterRenderComponents();

    float m_fieldOfView = 60.0f;       // degrees, vertical, [1, 179] (default 60)
    float m_nearClipPlane = 0.3f;      // units, > 0 (default 0.3)
    float m_farClipPlane = 1000.0f;    // units, > near (default 1000)
    Color m_backgroundColor{0.48f, 0.68f, 0.92f, 1.0f};
    float m_depth = 0.0f;              // drawing order, lower first (default 0)
};

}  // namespace eng
