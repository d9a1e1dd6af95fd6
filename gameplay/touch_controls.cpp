/*
 * Holds the touch action set's JSON text and builds the set from it, then binds references to its
 * one map and one action.
 */
#include "gameplay/touch_controls.h"

namespace {

constexpr std::string_view kJson = R"json({
  "name": "TouchControls",
  "maps": [
    {
      "name": "Touch",
      "id": "d0c13844-7afc-4ca3-a4ac-5da29536465e",
      "actions": [
        {
          "name": "Pos",
          "id": "de0c7a94-8bf1-4794-988d-8f1f8385341b",
          "type": "PassThrough",
          "expectedControl": "Touch",
          "initialStateCheck": true,
          "bindings": [
            {"id": "667fdcb8-8a15-4fd4-9ecf-035a01e1998b", "path": "touchscreen/touch0"},
            {"id": "63a9dc34-4193-451f-b4e6-3c977da69d1e", "path": "touchscreen/touch1"}
          ]
        }
      ]
    }
  ]
})json";

}  // namespace

std::string_view TouchControls::Json() {
    return kJson;
}

// The names looked up here must match those in the JSON text, and the set must exist before the
// map, and the map before its action.
TouchControls::TouchControls()
    : _asset(eng::InputActionSet::FromBuiltInJson(kJson, "TouchControls")),
      m_Touch(_asset->GetMap("Touch")),
      m_Touch_Pos(m_Touch.GetAction("Pos")) {}
