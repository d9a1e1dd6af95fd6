#pragma once
// QoAdParame: the parameters of one ad request, as the back-ends receive them and as the phone host reads them
// (ToJson). Every constructor first applies all defaults, reading the screen size at that moment, then its own
// arguments. `parent` is where a placed view would go; the host never sees it (it is null in the JSON form).
#include "engine/core/ref.h"
#include "engine/scene/scene_object.h"

#include <cstdint>
#include <string>

class QoAdParame {
public:
    QoAdParame();
    QoAdParame(int location, bool isTimeRefresh);
    QoAdParame(eng::SceneObject* parent, float left, float top, float right, float bottom);
    QoAdParame(eng::SceneObject* parent, float left, float top, float right, float bottom, float scale);

    std::int32_t location = 0;          // placement number (QoAdLocation)
    bool isTimeRefresh = false;         // a banner shown again by its refresh timer
    eng::Ref<eng::SceneObject> parent;  // null: no parent given
    float left = -1;                    // margins of a placed view in pixels; -1 = not given
    float top = -1;
    float right = -1;
    float bottom = -1;
    float scale = 1;                // scale of a placed view
    std::int32_t winSizeWidth = 0;  // screen size in pixels, read at construction
    std::int32_t winSizeHeight = 0;

    // "adParame: #location=0  #parent= #left=-1 #top=-1 #right=-1 #bottom=-1 #scale=1" (no screen size, no
    // refresh flag).
    std::string ToString() const;
    // One JSON object with the ten fields in the order above as keys; `parent` is always null.
    std::string ToJson() const;
};
