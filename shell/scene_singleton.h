#pragma once
// SceneSingleton<T>: the one kept component of type T (a scene component deriving SceneSingleton<T>), found
// among the loaded scenes or made on first use, and kept across scene loads. Every T marks its object to survive
// scene loads when it wakes; a T that wakes while another is kept destroys its own object. Main thread only.
//
// A T that overrides Awake must call SceneSingleton<T>::Awake() first, and stop when its object is destroying.
#include "engine/core/ref.h"

#include "engine/core/subsystems.h"
#include "engine/core/type_name.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/scene_object.h"


#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

template <class T>
class SceneSingleton : public eng::Component {
public:
    // The kept T: the first active T in the loaded scenes, or else a new object named after T (never saved with a
    // scene) carrying a new T. A kept T that has been destroyed is looked for again.
    static T* Instance() {
        if (T* kept = _instance.Get()) return kept;
        if (T* found = FindActive()) {
            _instance = found;
            return found;
        }
        eng::SceneObject* object = eng::SceneObject::Create(eng::ShortTypeName(typeid(T)));
        object->SetDontSave(true);
        // Adding wakes the component at once, which keeps it.
        T* created = object->AddComponent<T>();
        _instance = created;
        return created;
    }

protected:
    void Awake() override {
        eng::SceneObject* object = GetSceneObject();
        eng::Subsystems::Get<eng::SceneManager>().DontDestroyOnLoad(object);
        T* self = static_cast<T*>(this);
        // The kept instance may be this very component, found by Instance() before it woke.
        if (T* kept = _instance.Get(); kept && kept != self) {
            eng::Destroy(object);
            return;
        }
        _instance = self;
    }

private:
    static T* FindActive() {
        for (eng::Scene* scene : eng::Subsystems::Get<eng::SceneManager>().AllScenes()) {
            if (!scene->IsLoaded()) continue;
            for (const auto& root : scene->Roots()) {
                if (root->IsDestroying()) continue;
                std::vector<T*> found;
                root->GetComponentsInChildren<T>(found);
                for (T* candidate : found) {
                    if (!candidate->IsDestroying() && !candidate->GetSceneObject()->IsDestroying()) return candidate;
                }
            }
        }
        return nullptr;
    }

    static inline eng::Ref<T> _instance;
};
