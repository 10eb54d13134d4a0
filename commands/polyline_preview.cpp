// The polyline preview: the fixed segments drawn once, the end that follows the pointer.
#include "commands/polyline_preview.h"

#include "commands/velmar_cad_view.h"
#include "model/element_registry.h"
#include "model/polyline_entity.h"

void CPolylinePreview::Show(std::unique_ptr<CDrawEntity> candidate, PreviewEntities extras) {
    EraseMoving();
    CEntityList& segments = m_polyline.children;
    // Every segment but the last is final: the next one changes only the joint into it.
    const size_t fixed = segments.IsEmpty() ? 0 : segments.Count() - 1;
    if (fixed < m_fixed) {
        DrawFixed(0, m_fixed);
        m_fixed = 0;
    }
    DrawFixed(m_fixed, fixed);
    m_fixed = fixed;
    const bool appended = candidate != nullptr;
    if (appended) m_polyline.AddSegment(std::move(candidate), true);
    // The last segment with the joint the candidate gives it, then the candidate.
    CEntityNode* node = segments.Tail();
    for (size_t i = m_fixed + 1; node && i < segments.Count(); ++i) node = node->prev;
    for (; node; node = node->next) m_moving.push_back(CloneEntity(*node->entity));
    if (appended) m_polyline.RemoveLastSegment();
    for (auto& entity : extras) m_moving.push_back(std::move(entity));
    DrawMoving();
    if (m_fixed != 0 || !m_moving.empty()) m_view.SetOverlay(this);
}

void CPolylinePreview::EraseMoving() {
    DrawMoving();
    m_moving.clear();
}

void CPolylinePreview::Erase() {
    EraseMoving();
    DrawFixed(0, m_fixed);
    m_fixed = 0;
    if (m_view.Overlay() == this) m_view.SetOverlay(nullptr);
}

void CPolylinePreview::RedrawOverlay() {
    DrawFixed(0, m_fixed);
    DrawMoving();
}

void CPolylinePreview::DrawMoving() const {
    for (const auto& entity : m_moving) DrawEntityOnView(m_view, *entity, Rop2::xorPen);
}

void CPolylinePreview::DrawFixed(size_t from, size_t to) const {
    if (from >= to) return;
    // Segments join the fixed part at the polyline's end: reach them from there.
    const CEntityList& segments = m_polyline.children;
    const CEntityNode* node = segments.Tail();
    for (size_t i = segments.Count() - 1; node && i > from; --i) node = node->prev;
    for (size_t i = from; node && i < to; ++i, node = node->next)
        DrawEntityOnView(m_view, *node->entity, Rop2::xorPen);
}
