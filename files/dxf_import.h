// The DXF reader's working state, shared by its files: dxflib parses the records it knows and
// calls back here; the records it cannot read whole (polylines with widths, splines, hatches,
// dimensions) are read from their groups. Private to the reader.
#pragma once

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "files/dxf_reader.h"
#include "files/dxf_scanner.h"
#include "files/dxf_text.h"
#include "model/draw_box.h"
#include "model/draw_point.h"
#include "model/drawing_settings.h"

class CBlockDefinition;
class CDrawEntity;
class CEntityList;
class CInsertEntity;
class CLayer;
class CLinetype;
class CPolylineEntity;
class CTextStyle;
class CVelmarCADDoc;

// The groups of one record, from its 0 group to the next.
class CDxfRecord {
public:
    std::vector<CDxfGroup> groups;

    std::string_view Type() const;
    bool Has(int code) const;
    // The first group of the code (values of real and integer codes are checked numbers).
    double Real(int code, double otherwise = 0.0) const;
    long long Integer(int code, long long otherwise = 0) const;
    std::string_view Text(int code, std::string_view otherwise = {}) const;
    uint64_t Line() const { return groups.empty() ? 0 : groups.front().line; }
};

// The object coordinate system of an extrusion direction, by the arbitrary axis rule.
struct COcs {
    double ax[3] = {1, 0, 0};
    double ay[3] = {0, 1, 0};
    double az[3] = {0, 0, 1};
    bool identity = true;

    static COcs Of(double nx, double ny, double nz);
    CDrawPoint ToWorld(double x, double y, double z = 0.0) const;
    // The world direction (x, y) of the object direction; z of it dropped.
    CDrawPoint DirectionToWorld(double x, double y) const;
};

// An entity that waits for the drawing's extents before it can be made: splines and hatch
// boundaries are flattened within a tolerance of the drawing's size.
struct CDxfPendingCurve {
    CPolylineEntity* polyline;  // takes the result, already in its place in list
    CEntityList* list;
    CDxfRecord record;
};

// A dimension's reference, already in place, with its record: drawn from its points at the
// end when the file gives no block for it.
struct CDxfPendingDimension {
    CInsertEntity* reference;
    CEntityList* list;
    CDxfRecord record;
};

class CDxfImporter : public DL_CreationAdapter {
public:
    explicit CDxfImporter(CVelmarCADDoc& document);
    ~CDxfImporter() override;

    void Read(CFile& file);
    CDxfReadReport& Report() { return m_report; }

    // dxflib's callbacks.
    void addLayer(const DL_LayerData& data) override;
    void addLinetype(const DL_LinetypeData& data) override;
    void addTextStyle(const DL_StyleData& data) override;
    void addBlock(const DL_BlockData& data) override;
    void endBlock() override;
    void addPoint(const DL_PointData& data) override;
    void addLine(const DL_LineData& data) override;
    void addArc(const DL_ArcData& data) override;
    void addCircle(const DL_CircleData& data) override;
    void addEllipse(const DL_EllipseData& data) override;
    void addTrace(const DL_TraceData& data) override;
    void addSolid(const DL_SolidData& data) override;
    void addText(const DL_TextData& data) override;
    void addMText(const DL_MTextData& data) override;
    void addAttribute(const DL_AttributeData& data) override;
    void addInsert(const DL_InsertData& data) override;
    void setVariableVector(const std::string& key, double v1, double v2, double v3,
                           int code) override;
    void setVariableString(const std::string& key, const std::string& value, int code) override;
    void setVariableInt(const std::string& key, int value, int code) override;
    void setVariableDouble(const std::string& key, double value, int code) override;

private:
    enum class Section { none, header, classes, tables, blocks, entities, objects, other };

    // One record read whole: the sections and blocks it opens or closes, then dxflib or the
    // reader's own code.
    void TakeRecord(CDxfRecord&& record);
    void Feed(CDxfRecord&& record, bool whole);
    void FeedClosing();
    bool ReadsItself(std::string_view type) const;
    bool IsKnownRecord(std::string_view type) const;
    void ReadOwnRecord(const CDxfRecord& record);

    // Entities: where they go, with which properties.
    CEntityList* Target();
    bool SkipsEntity(const CDxfRecord& record);
    CDrawingSettings PropertiesOf(const CDxfRecord& record);
    COcs OcsOf(const CDxfRecord& record) const;
    void Place(CDrawEntity* entity);
    void Place(std::unique_ptr<CDrawEntity> entity);
    void LeaveOut(std::string_view what, int count = 1);
    void Change(const std::string& what, int count = 1);
    void Track(const CDrawPoint& p);
    void TrackPoints(const CDxfRecord& record);
    std::u16string TextOf(std::string_view bytes) { return m_decoder.Decode(bytes); }
    CLayer* LayerNamed(std::string_view name);
    CLinetype* LinetypeNamed(std::string_view name);
    CLinetype* FindLinetype(std::string_view name);
    CTextStyle* StyleNamed(std::string_view name);

    // The kinds read from their groups (dxf_import_shapes.cpp).
    void ReadLwPolyline(const CDxfRecord& record);
    void BeginPolyline(const CDxfRecord& record);
    void ReadVertex(const CDxfRecord& record);
    void EndPolyline();
    void ReadSpline(const CDxfRecord& record);
    void ReadHatch(const CDxfRecord& record);
    void ReadDimension(const CDxfRecord& record);
    void FlattenPending();
    void DrawDimensionsWithoutBlocks();
    // A TEXT or ATTRIB record placed as a text; verticalGroup holds its vertical alignment.
    void AddTextRecord(const CDxfRecord& record, int verticalGroup);
    void AddText(const CDxfRecord& record, std::u16string text, double height, double rotation,
                 double widthFactor, double oblique, int hJust, int vJust, CDrawPoint first,
                 CDrawPoint second, std::string_view styleName, int generation);

    // The end (dxf_import.cpp): the drawing completed and its settings made.
    void Finish();

    CVelmarCADDoc& m_document;
    CDxfReadReport m_report;
    CDxfTextDecoder m_decoder;
    DL_Dxf m_dxf;
    Section m_section = Section::none;
    // The record whose values dxflib's callbacks give: the one before the 0 group being fed.
    const CDxfRecord* m_current = nullptr;
    CDxfRecord m_fed;
    // The block being read, or none; entities of paper-space blocks and of xrefs are left out.
    CBlockDefinition* m_block = nullptr;
    bool m_skipBlock = false;
    // A POLYLINE whose VERTEX records are being read.
    struct COpenPolyline;
    std::unique_ptr<COpenPolyline> m_polyline;
    std::vector<CDxfPendingCurve> m_pending;
    std::vector<CDxfPendingDimension> m_dimensions;
    CDrawBox m_pointsBox;
    // Header variables kept for the end, by name.
    std::unordered_map<std::string, std::string> m_strings;
    std::unordered_map<std::string, CDrawPoint> m_points;
    std::unordered_map<std::string, double> m_numbers;
    std::string m_version = "AC1009";
    // Layers and linetypes by the names entities give them, as the file spells them.
    std::unordered_map<std::string, CLayer*> m_layers;
    std::unordered_map<std::string, CLinetype*> m_linetypes;
    // The active viewport's record: the view, grid and snap the file was saved with.
    CDxfRecord m_viewport;
};
