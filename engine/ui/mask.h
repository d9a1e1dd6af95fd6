#pragma once
// eng::Mask: clips everything below its object to its rectangle (on screen, as an axis-aligned box), for
// drawing and for the pointer alike. Masks nest: a child of two masks shows only where both overlap. The
// object's own graphic is drawn (clipped by the masks above) unless showMaskGraphic is off; either way it still
// takes the pointer.
#include "engine/scene/component.h"

namespace eng {

class Mask : public Component {
public:
    bool ShowMaskGraphic() const { return m_showMaskGraphic; }
    void SetShowMaskGraphic(bool show) { m_showMaskGraphic = show; }

protected:
    void Awake() override;

private:
    friend void RegisterUIComponents();

    bool m_showMaskGraphic = true;
};

}  // namespace eng
