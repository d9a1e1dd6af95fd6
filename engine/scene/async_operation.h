#pragma once
// eng::AsyncOperation: the caller's view of a scene load or unload that runs over frames. The engine advances it
// in the frame's scene step; the caller polls it once per frame and may hold a load back before it activates.
//
// The read side keeps the short names game code polls (`progress()`, `isDone()`, `allowSceneActivation`).
// Shared between the engine and the caller (std::shared_ptr); the engine lets go once the operation is done, so
// a caller may keep one as long as it likes. Main thread only.
#include <string>

namespace eng {

class AsyncOperation {
public:
    // A load that has built its scene waits here, inactive, while allowSceneActivation is false.
    static constexpr float kHeldProgress = 0.9f;

    // 0 when started, kHeldProgress once a load has built its scene, 1 when done. A failed operation keeps the
    // progress it had reached.
    float progress() const { return m_progress; }
    // True once the operation has finished, well or not; a load reads done only after its scene-loaded
    // notification has run.
    bool isDone() const { return m_done; }
    // Loads only: false holds a built scene at kHeldProgress, inactive, until it is set true again (default true).
    // Operations change the loaded scenes in the order they were started, so a held load also holds back every
    // operation started after it.
    bool allowSceneActivation = true;

    // Done with a failure; Error() says why (it names the scene and, where there is one, the file).
    bool HasError() const { return !m_error.empty(); }
    const std::string& Error() const { return m_error; }
    // The scene name or path it was started with.
    const std::string& SceneName() const { return m_sceneName; }

    explicit AsyncOperation(std::string sceneName) : m_sceneName(std::move(sceneName)) {}

private:
    friend class SceneLoadQueue;

    std::string m_sceneName;
    float m_progress = 0.0f;
    bool m_done = false;
    std::string m_error;
};

}  // namespace eng
