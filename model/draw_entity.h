// Base of every drawing object: the common properties and the virtual operations
// through which the program handles any entity without knowing its type.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "model/draw_box.h"
#include "model/draw_point.h"
#include "model/entity_pool.h"
#include "model/point_list.h"
#include "model/property_markers.h"

class CArchive;
class CDrawingSettings;
class CLayer;
class CLinetype;
class CInsertEntity;
class CSolidEntity;
class CCircleEntity;
class CTextEntity;
class CLineEntity;
class CArcEntity;
class CLineSegment;
class CArcSegment;
class CPolylineEntity;
class CDrawOrderPlaceholder;
class CRenderContext;
class CDxfWriter;
class IViewWindow;
enum class Rop2 : int32_t;

// Asked before each entity a render pass draws: 0 ends the pass, 2 skips the entity,
// anything else draws it.
using RenderFilter = int (*)(void* filterUser, void* filterData);

class CDrawEntity {
public:
    static constexpr uint8_t flagPlaceholder = 0x01;
    static constexpr uint8_t flagErased = 0x02;
    static constexpr uint8_t flagSelected = 0x04;
    static constexpr uint8_t flagOutsideView = 0x08;

    // Lineweight 0, colour ByLayer with rgb 0, no layer or linetype.
    CDrawEntity() = default;
    // Common properties from the drawing's current settings.
    explicit CDrawEntity(const CDrawingSettings& settings);
    virtual ~CDrawEntity() = default;
    // Entities are copied through CloneEntity or CopyFrom, never sliced.
    CDrawEntity(const CDrawEntity&) = delete;
    CDrawEntity& operator=(const CDrawEntity&) = delete;

    // Entities live in the entity pool (model/entity_pool.h). The virtual destructor hands
    // the deleted object's own size to operator delete. A class aligned beyond the pool's 16
    // bytes would need the aligned form, which does not exist: it fails to compile.
    static void* operator new(std::size_t size) { return AllocateEntityMemory(size); }
    static void* operator new(std::size_t size, std::align_val_t alignment) = delete;
    static void operator delete(void* block, std::size_t size) { FreeEntityMemory(block, size); }

    // The operations, in their fixed order.
    virtual void ApplyCurrentProperties(const CDrawingSettings& settings);
    virtual void CopyProperties(const CDrawEntity& other);
    // Whether CopyProperties from other would leave this entity's own properties as they are.
    bool HasSamePropertiesAs(const CDrawEntity& other) const;
    // Sets box to the entity's bounding box; false, with the empty box, when it has none.
    virtual bool GetExtents(CDrawBox& box) const;
    virtual bool IsFilledAt(double pixelSize) const;
    // Copies every field of src when src answers this class's type query.
    virtual CDrawEntity& CopyFrom(const CDrawEntity& src);
    virtual void Translate(const CDrawPoint& offset) = 0;
    virtual void Scale(const CScaleTransform& transform) = 0;
    virtual void TranslateBack(const CDrawPoint& offset);
    virtual void Rotate(const CRotateTransform& transform) = 0;
    virtual int GetType() const = 0;
    // The type's own fields in the drawing file; defined with the format, in
    // files/native_entity_fields.cpp.
    virtual bool ReadFields(CArchive& archive) = 0;
    virtual bool WriteFields(CArchive& archive) const = 0;
    // The common drawing frame: resolves colour, linetype and lineweight, selects pen and
    // brush, then calls Stroke. False asks the caller to stop drawing the list.
    virtual bool Draw(CRenderContext& ctx) const;
    // Draws at once on the view's window with the raster operation (XOR for previews).
    virtual void DrawOnView(IViewWindow& view, const CDrawingSettings& settings, Rop2 rop2,
                            RenderFilter filter, void* filterData) const;
    // The type's own geometry with the pen, brush and linetype that Draw chose.
    virtual void Stroke(CRenderContext& ctx) const;
    virtual double DistanceTo(const CDrawPoint& p, CDrawPoint& nearest) const;
    virtual double NearestKeyPoint(const CDrawPoint& p, CDrawPoint& key) const;
    virtual int IntersectWithCircle(const CCircleEntity& circle, CPointList& out) const;
    virtual int IntersectWithArc(const CArcEntity& arc, CPointList& out) const;
    virtual int IntersectWithLine(const CLineEntity& line, CPointList& out) const;
    // Double dispatch: calls other's intersection operation for this entity's kind.
    virtual int Intersect(const CDrawEntity& other, CPointList& out) const;
    virtual int SelfIntersect(CPointList& out) const;
    // The entity's records in a DXF file; defined with the export, in files/dxf_entities.cpp.
    // Kinds without a record of their own (polyline segments, placeholders) write nothing.
    virtual void WriteDxf(CDxfWriter& writer) const;
    virtual bool CrossesBox(double xmin, double ymin, double xmax, double ymax) const;

    virtual CInsertEntity* AsInsert() { return nullptr; }
    virtual const CInsertEntity* AsInsert() const { return nullptr; }
    virtual CSolidEntity* AsSolid() { return nullptr; }
    virtual const CSolidEntity* AsSolid() const { return nullptr; }
    virtual CCircleEntity* AsCircle() { return nullptr; }
    virtual const CCircleEntity* AsCircle() const { return nullptr; }
    virtual CTextEntity* AsText() { return nullptr; }
    virtual const CTextEntity* AsText() const { return nullptr; }
    virtual CLineEntity* AsLine() { return nullptr; }
    virtual const CLineEntity* AsLine() const { return nullptr; }
    virtual CArcEntity* AsArc() { return nullptr; }
    virtual const CArcEntity* AsArc() const { return nullptr; }
    virtual CLineSegment* AsLineSegment() { return nullptr; }
    virtual const CLineSegment* AsLineSegment() const { return nullptr; }
    virtual CArcSegment* AsArcSegment() { return nullptr; }
    virtual const CArcSegment* AsArcSegment() const { return nullptr; }
    virtual CPolylineEntity* AsPolyline() { return nullptr; }
    virtual const CPolylineEntity* AsPolyline() const { return nullptr; }
    virtual CDrawOrderPlaceholder* AsDrawOrderPlaceholder() { return nullptr; }
    virtual const CDrawOrderPlaceholder* AsDrawOrderPlaceholder() const { return nullptr; }

    // Neither placeholder nor erased, on a layer that is not off.
    bool IsVisible() const;
    bool IsErased() const { return (flags & flagErased) != 0; }
    bool IsSelected() const { return (flags & flagSelected) != 0; }
    void SetErased(bool erased) { SetFlag(flagErased, erased); }
    void SetSelected(bool selected) { SetFlag(flagSelected, selected); }
    // The view's last render culled the entity: it lies outside the visible window.
    bool IsOutsideView() const { return (flags & flagOutsideView) != 0; }
    void SetOutsideView(bool outside) { SetFlag(flagOutsideView, outside); }

    // Setting the index recomputes rgb; markers give the colour of index 7.
    void SetColourIndex(int16_t index);
    int16_t GetColourIndex() const { return m_colourIndex; }
    uint32_t GetRgb() const { return m_rgb; }

    double lineweight = 0.0;
    CLayer* layer = nullptr;
    uint8_t valid = 1;
    uint8_t flags = 0;
    CLinetype* linetype = nullptr;

private:
    void SetFlag(uint8_t flag, bool on) {
        flags = static_cast<uint8_t>(on ? (flags | flag) : (flags & ~flag));
    }

    uint32_t m_rgb = 0;
    int16_t m_colourIndex = kColourByLayer;
};
