// The preview of the modify commands: clones of the selection with a transform applied, drawn in
// XOR unit by unit through the interruptible counter, so a pen moving on stops the pass and
// erasing draws exactly the units drawn again. Each preview starts again from the sources, so no
// error builds up.
#pragma once

#include <functional>
#include <vector>

#include "commands/rubber_band.h"
#include "commands/selection.h"
#include "commands/velmar_cad_view.h"
#include "model/element_registry.h"
#include "render/view_paint.h"

class CTransformPreview : public IViewOverlay {
public:
    // The change a command makes to each entity, and the entities it changes.
    using Transform = std::function<void(CDrawEntity&)>;
    using Entities = std::vector<const CDrawEntity*>;

    CTransformPreview(CVelmarCADView& view, const Entities& sources)
        : m_view(view), m_sources(sources) {}
    ~CTransformPreview() override { Erase(); }
    CTransformPreview(const CTransformPreview&) = delete;
    CTransformPreview& operator=(const CTransformPreview&) = delete;

    void Show(const Transform& transform) {
        Erase();
        for (const CDrawEntity* source : m_sources) {
            m_clones.push_back(CloneEntity(*source));
            transform(*m_clones.back());
            m_drawn.push_back(m_clones.back().get());
        }
        m_shown = DrawUnitsInXor(m_view, m_drawn, 0, -1, true);
        if (m_shown > 0) m_view.SetOverlay(this);
    }
    void Erase() {
        RedrawOverlay();
        m_shown = 0;
        m_drawn.clear();
        m_clones.clear();
        if (m_view.Overlay() == this) m_view.SetOverlay(nullptr);
    }
    void RedrawOverlay() override {
        if (m_shown > 0) DrawUnitsInXor(m_view, m_drawn, 0, m_shown, false);
    }

private:
    CVelmarCADView& m_view;
    const Entities& m_sources;
    PreviewEntities m_clones;
    Entities m_drawn;
    int m_shown = 0;
};
