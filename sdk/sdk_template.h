#pragma once
// SdkTemplate: how the SDK makes its views (the placeholder ads, the privacy panel, the widgets) from the object
// templates in GameMain/Res/Sdk, and how a view's buttons reach its script.
//
// - Make loads the template by asset name, destroys the current view of its kind, and instantiates the template
//   under `parent` (the active scene's root when null); the new view's script on the template's root becomes
//   `current`. A template that does not load, or whose root lacks the script, is logged and makes nothing (the
//   current view is then kept when the template did not load).
// - BindButtons, called from a script's Awake, binds the click of every button below the script's object,
//   inactive ones included, to the script's one handler OnBtnClickListener, which tells them apart by the name of
//   the element the event system has selected. The listeners hold the script weakly: a button that outlives it
//   (moved elsewhere) does nothing.
// - PressedName is the name of the element the event system has selected (the button just pressed), "" when
//   nothing is.
// - FindCanvas finds the SDK's root canvas "Canvas", logging `purpose` when there is none.
//
// Main thread only.
#include "engine/core/ref.h"
#include "engine/core/result.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"

#include <string>
#include <string_view>
#include <vector>

class SdkTemplate {
public:
    static constexpr std::string_view kCanvasName = "Canvas";

    static eng::SceneObject* FindCanvas(std::string_view purpose);
    static std::string PressedName();

    template <class View>
    static View* Make(const std::string& assetName, eng::SceneObject* parent, eng::Ref<View>& current) {
        const eng::Result<eng::Template> loaded = Load(assetName);
        if (!loaded) return nullptr;
        Destroy(current);
        eng::SceneObject* object = eng::Instantiate(loaded.Value(), parent);
        View* view = object ? object->GetComponent<View>() : nullptr;
        if (object && !view) RefuseScriptless(assetName, object);
        current = view;
        return view;
    }

    // Destroys the view's object (at the end of the frame) and forgets it.
    template <class View>
    static void Destroy(eng::Ref<View>& view) {
        if (view) DestroyObject(view->GetSceneObject());
        view.Reset();
    }

    template <class Script>
    static void BindButtons(Script& script) {
        std::vector<eng::Button*> buttons;
        script.GetSceneObject()->GetComponentsInChildren(buttons, true);
        for (eng::Button* button : buttons) {
            button->ClickEvent().AddListener([self = eng::Ref<Script>(&script)] {
                if (self) self->OnBtnClickListener();
            });
        }
    }

private:
    // The template of that asset name, or the failure, logged.
    static eng::Result<eng::Template> Load(const std::string& assetName);
    static void RefuseScriptless(const std::string& assetName, eng::SceneObject* object);
    static void DestroyObject(eng::SceneObject* object);
};
