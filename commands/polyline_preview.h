// The XOR preview of a polyline under construction with the segment the pointer offers. A
// new segment changes no joint but the one into it, so the segments before the last are drawn
// once, as they are appended, and each pointer move draws again only the last segment, the
// candidate and what goes with them: a frame costs the same at any length.
#pragma once

#include <memory>
#include <vector>

#include "commands/rubber_band.h"
#include "render/view_paint.h"

class CDrawEntity;
class CPolylineEntity;
class CVelmarCADView;

class CPolylinePreview : public IViewOverlay {
public:
    // polyline: the one under construction, which the command keeps owning and growing.
    CPolylinePreview(CVelmarCADView& view, CPolylineEntity& polyline)
        : m_view(view), m_polyline(polyline) {}
    ~CPolylinePreview() override { Erase(); }
    CPolylinePreview(const CPolylinePreview&) = delete;
    CPolylinePreview& operator=(const CPolylinePreview&) = delete;

    // Shows the polyline with candidate appended (null: as it is) and the extra entities,
    // erasing what the last call showed. The candidate is appended to the polyline only while
    // it is drawn, so that it shapes the joint into it.
    void Show(std::unique_ptr<CDrawEntity> candidate, PreviewEntities extras = {});
    // Takes away what follows the pointer, keeping the polyline's fixed part.
    void EraseMoving();
    // Takes the whole preview away.
    void Erase();
    void RedrawOverlay() override;

private:
    void DrawMoving() const;
    // The segments from index from up to before index to, in XOR.
    void DrawFixed(size_t from, size_t to) const;

    CVelmarCADView& m_view;
    CPolylineEntity& m_polyline;
    // The segments before the last one, drawn once each: the first m_fixed of them.
    size_t m_fixed = 0;
    std::vector<std::unique_ptr<CDrawEntity>> m_moving;
};
