/*
 * Keeps the input actions as JSON text and turns them into a live set when an object is
 * constructed: the text is loaded, the map is looked up in the set, then the actions in the map.
 */
#include "gameplay/def_controls.h"

namespace {

// The map and action names here must match the strings the constructor looks up; a name changed on
// one side only makes construction throw.
constexpr std::string_view kJson = R"json({
  "name": "DefControls",
  "maps": [
    {
      "name": "Key",
      "id": "af8c0d36-a9a0-4040-9fe7-a2098bba5f13",
      "actions": [
        {
          "name": "Move",
          "id": "b4b48d48-c416-409d-9fb3-f38deea13d13",
          "type": "Value",
          "expectedControl": "Axis",
          "interaction": "Press",
          "initialStateCheck": true,
          "bindings": [
            {"id": "e6641623-586e-4d3e-92c7-96f91b17c3bb", "path": "keyboard/W"},
            {"id": "62b16551-11f2-4646-a344-438889647de5", "path": "keyboard/S"},
            {"id": "3e73776b-7e10-44a1-abfb-c60e7f9ed649", "path": "keyboard/A"},
            {"id": "809081cf-9856-4235-b2d1-d876e0c3aad6", "path": "keyboard/D"}
          ]
        },
        {
          "name": "Jump",
          "id": "31f36d8c-5b26-4010-9804-1ef5bf555f90",
          "type": "Button",
          "interaction": "Tap",
          "initialStateCheck": false,
          "bindings": [
            {"id": "edc548c3-db76-40fc-8421-e2c7753d8ba2", "path": "keyboard/Space"}
          ]
        },
        {
          "name": "View",
          "id": "5557de5a-868e-400e-ac49-a66486ea9f91",
          "type": "Value",
          "expectedControl": "Vector2",
          "initialStateCheck": true,
          "bindings": [
            {"id": "b1e831bb-c3d7-41df-abcc-cc86e9ebde2f", "path": "mouse/delta"}
          ]
        }
      ]
    }
  ]
})json";

}  // namespace

// Views a string literal, so the result stays valid for the whole program and needs no instance.
std::string_view DefControls::Json() {
    return kJson;
}

// Members are initialised in the order the class declares them, not the order written here, so
// _asset must stay declared before m_Key, and m_Key before the actions. If a lookup throws, the
// set already built is released by its unique_ptr.
DefControls::DefControls()
    : _asset(eng::InputActionSet::FromBuiltInJson(kJson, "DefControls")),
      m_Key(_asset->GetMap("Key")),
      m_Key_Move(m_Key.GetAction("Move")),
      m_Key_Jump(m_Key.GetAction("Jump")),
      m_Key_View(m_Key.GetAction("View")) {}
