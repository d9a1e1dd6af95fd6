#include "gameplay/input_registration.h"

#include "engine/scene/component_fields.h"
#include "gameplay/player_input.h"
#include "gameplay/player_view.h"

void RegisterInputComponents() {
    // The input's fields are its own bookkeeping; none is set in a scene.
    eng::ComponentRegistry::Register<PlayerInput>("PlayerInput");
    eng::ComponentRegistry::Register<PlayerView>("PlayerView")
        .Field("rota", &PlayerView::rota)
        .Field("screenSize", &PlayerView::screenSize)
        .Field("rotaSpeed", &PlayerView::rotaSpeed)
        .Field("look", &PlayerView::look);
}
