// The DXF reader's working state, shared by its files: dxflib parses the records it knows and
// calls back here; the records it cannot read whole (polylines with widths, splines, hatches,
// dimensions) are read from their groups. Private to the reader.
#pragma once

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <mutex>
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
#include "model/layer.h"
#include "model/text_style.h"

class CBlockDefinition;
class CDrawEntity;
class CEntityList;
class CInsertEntity;
class CLinetype;
class CPolylineEntity;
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

// A read in pieces that met something a piece cannot take as the whole file's read would (a
// damaged line, a record that ends the section): the file is read again on one thread, which
// finds the same and says it as the read always does.
class CDxfPiecesFailed : public std::exception {
public:
    const char* what() const noexcept override { return "the file is read again whole"; }
};

class CDxfImporter;

// dxflib's parser, made in zeroed memory: its constructor leaves the kind of the record being
// read (and its first-call flag) unset, so that on whatever memory held before, the first 0
// group would end a record of any kind and call back for it. Zeroed, it starts in no record.
class CDxflibParser {
public:
    CDxflibParser() {
        std::memset(m_storage, 0, sizeof m_storage);
        m_dxf = new (m_storage) DL_Dxf();
    }
    ~CDxflibParser() { m_dxf->~DL_Dxf(); }
    CDxflibParser(const CDxflibParser&) = delete;
    CDxflibParser& operator=(const CDxflibParser&) = delete;
    DL_Dxf* operator->() { return m_dxf; }

private:
    alignas(DL_Dxf) unsigned char m_storage[sizeof(DL_Dxf)];
    DL_Dxf* m_dxf;
};

// What the pieces of one read share, under its mutex: the whole read, whose look-ups of
// names they go through, and what they add to the drawing's tables, which joins the tables
// after them in the order of the first use in the file.
struct CDxfPieceShared {
    explicit CDxfPieceShared(CDxfImporter& whole) : whole(whole) {}

    // A layer that entities name and the tables lack, with its first use: the piece, the
    // piece's look-up and the name as spelt there.
    struct CNewLayer {
        std::unique_ptr<CLayer> layer;
        size_t piece = 0;
        uint64_t lookup = 0;
        std::u16string name;
    };

    CDxfImporter& whole;
    std::mutex mutex;
    // By the upper-cased name.
    std::unordered_map<std::u16string, CNewLayer> newLayers;
    // The names of new layers as the file spells them, and as read.
    std::unordered_map<std::string, std::u16string> newLayerSpellings;
    // The STANDARD text style that texts fall back on, when the drawing has none.
    std::unique_ptr<CTextStyle> standard;
};

class CDxfImporter : public DL_CreationAdapter {
public:
    // pieceBytes: the ENTITIES section of a file held in memory is read in pieces of about
    // this size on the process's threads; 0 reads it in order on this thread.
    explicit CDxfImporter(CVelmarCADDoc& document, size_t pieceBytes = 0);
    ~CDxfImporter() override;

    // The file through a buffer, or the whole file held in memory.
    void Read(CFile& file);
    void Read(std::string_view bytes);
    CDxfReadReport& Report() { return m_report; }
    // The pieces the ENTITIES sections were read in, 0 when in order.
    size_t PiecesRead() const { return m_piecesRead; }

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

    // A piece's reader, which takes what the reader has read before the piece: the texts'
    // code page and the names it has looked up.
    CDxfImporter(CDxfImporter& whole, CDxfPieceShared& shared, size_t index);
    // The groups up to EOF (bytes: the file, when held in memory), then the end.
    void ReadGroups(CDxfScanner& scanner, const std::string_view* bytes);
    // The ENTITIES section from the record at offset (its line the next after linesBefore)
    // read in pieces and its entities placed in file order; false when the section is too
    // small to split. end and endLines give where its ENDSEC record begins.
    bool ReadEntitiesInPieces(std::string_view bytes, size_t offset, uint64_t linesBefore,
                              size_t& end, uint64_t& endLines);
    // A piece's records, then what ends it.
    void ReadPiece(CDxfScanner& scanner);
    // A piece's results after those before it: the entities, what waits for the end, the
    // counts and the extents.
    void TakePiece(CDxfImporter& piece);
    // The lock of what the pieces share, held while a text is measured (its font's glyphs
    // load on first use); none when reading in one piece.
    std::unique_lock<std::mutex> SharedLock();
    // The layer of the name, made (and added to the drawing) when the drawing lacks it; a
    // piece's layers through the whole read's look-up, made for the drawing's tables after
    // the pieces.
    CLayer* FindLayer(std::string_view name);
    CLayer* SharedLayer(std::string_view name);
    CTextStyle* StandInStyle();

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
    // The size of the pieces, 0 for none.
    size_t m_pieceBytes = 0;
    size_t m_piecesRead = 0;
    // A piece's: what all pieces share, its place among them and its own entities.
    CDxfPieceShared* m_shared = nullptr;
    size_t m_pieceIndex = 0;
    uint64_t m_lookups = 0;
    std::unique_ptr<CEntityList> m_pieceEntities;
    // Where model space's entities go: the drawing's, or a piece's own list.
    CEntityList* m_entities = nullptr;
    // The piece's stand-in for a STANDARD text style the drawing lacks.
    CTextStyle* m_standIn = nullptr;
    CDxfReadReport m_report;
    CDxfTextDecoder m_decoder;
    CDxflibParser m_dxf;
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
