// The own fields of each entity type in the drawing file (ReadFields and WriteFields), after
// the common record frame of native_entities.cpp, in the format's primitives.
#include "files/native_context.h"
#include "files/native_primitives.h"
#include "model/arc_entity.h"
#include "model/arc_segment.h"
#include "model/circle_entity.h"
#include "model/draw_order_placeholder.h"
#include "model/entity_record.h"
#include "model/insert_entity.h"
#include "model/line_entity.h"
#include "model/line_segment.h"
#include "model/polyline_entity.h"
#include "model/solid_entity.h"
#include "model/text_entity.h"
#include "model/text_style.h"
#include "platform/archive.h"
#include "platform/exceptions.h"

namespace {

// The counted block name, insertion point, factors and rotation: what a reference and a
// polyline store before their child list.
void WritePlacement(CArchive& archive, const CInsertEntity& reference) {
    // A counted name makes the placement vary in length, and no field is tagged. ReadPlacement has
    // to take the fields back in exactly this order, or everything after them in the record
    // shifts.
    WriteCountedString(archive, reference.blockName);
    WritePoint(archive, reference.insertionPoint);
    archive.WriteDouble(reference.scaleX);
    archive.WriteDouble(reference.scaleY);
    archive.WriteDouble(reference.rotation);
}

// Fills the entity in place. When a read throws midway the entity is left half filled, but
// ReadEntityRecord still owns it and drops it.
void ReadPlacement(CArchive& archive, CInsertEntity& reference) {
    reference.blockName = ReadCountedString(archive);
    reference.insertionPoint = ReadPoint(archive);
    reference.scaleX = archive.ReadDouble();
    reference.scaleY = archive.ReadDouble();
    reference.rotation = archive.ReadDouble();
}

}  // namespace

// The result tells whether the type has a stored form, not whether reading succeeded; a failed
// read leaves by exception. CLineSegment reads these two points through this method as the start
// of its own fields.
bool CLineEntity::ReadFields(CArchive& archive) {
    start = ReadPoint(archive);
    end = ReadPoint(archive);
    return true;
}

bool CLineEntity::WriteFields(CArchive& archive) const {
    WritePoint(archive, start);
    WritePoint(archive, end);
    return true;
}

bool CCircleEntity::ReadFields(CArchive& archive) {
    centre = ReadPoint(archive);
    radius = archive.ReadDouble();
    axisAngle = archive.ReadDouble();
    ratio = archive.ReadDouble();
    return true;
}

// The three doubles look alike in the file, so exchanging two of them here but not in ReadFields
// would load a wrong circle without raising an error.
bool CCircleEntity::WriteFields(CArchive& archive) const {
    WritePoint(archive, centre);
    archive.WriteDouble(radius);
    archive.WriteDouble(axisAngle);
    archive.WriteDouble(ratio);
    return true;
}

bool CArcEntity::ReadFields(CArchive& archive) {
    centre = ReadPoint(archive);
    radius = archive.ReadDouble();
    start = archive.ReadDouble();
    end = archive.ReadDouble();
    axisAngle = archive.ReadDouble();
    ratio = archive.ReadDouble();
    // Works on the values just read, so it comes after the last of them. For a CArcSegment it runs
    // before the widths are read.
    ValidateAndNormalize();
    return true;
}

bool CArcEntity::WriteFields(CArchive& archive) const {
    WritePoint(archive, centre);
    archive.WriteDouble(radius);
    archive.WriteDouble(start);
    archive.WriteDouble(end);
    archive.WriteDouble(axisAngle);
    archive.WriteDouble(ratio);
    return true;
}

// No corner count is stored: writer and reader both go by the entity's own corners.
bool CSolidEntity::ReadFields(CArchive& archive) {
    for (CDrawPoint& corner : corners) corner = ReadPoint(archive);
    return true;
}

bool CSolidEntity::WriteFields(CArchive& archive) const {
    for (const CDrawPoint& corner : corners) WritePoint(archive, corner);
    return true;
}

bool CTextEntity::ReadFields(CArchive& archive) {
    // Goes through Tables() because a thread reading part of a list has its own context, whose
    // arrays are not the file's.
    const CIndexArray<CTextStyle>& styles =
        CNativeFileBinding::ContextOf(archive).Tables().textStyles;
    // Read unsigned, so one comparison covers both ends: with 3 styles, 3 is refused, and so is a
    // stored -1, which reads as 4294967295. At() itself checks nothing.
    const uint32_t styleIndex = archive.ReadDword();
    // Every style read is in the drawing's table under its name: the reader refuses a name
    // that repeats, so a position within the array always names a style of the drawing.
    if (styleIndex >= styles.Count()) {
        throw CArchiveException(CArchiveException::badClass, "text style index past the styles");
    }
    style = styles.At(styleIndex);
    insertionPoint = ReadPoint(archive);
    height = archive.ReadDouble();
    widthFactor = archive.ReadDouble();
    rotation = archive.ReadDouble();
    obliqueAngle = archive.ReadDouble();
    generationFlags = archive.ReadByte();
    text = ReadCountedString(archive);
    return true;
}

bool CTextEntity::WriteFields(CArchive& archive) const {
    const CIndexArray<CTextStyle>& styles = CNativeFileBinding::ContextOf(archive).textStyles;
    // IndexOf raises an archive error for a style that was not entered in the context, so the
    // style section has to be written before any text.
    archive.WriteDword(static_cast<uint32_t>(styles.IndexOf(style)));
    WritePoint(archive, insertionPoint);
    archive.WriteDouble(height);
    archive.WriteDouble(widthFactor);
    archive.WriteDouble(rotation);
    archive.WriteDouble(obliqueAngle);
    archive.WriteByte(generationFlags);
    WriteCountedString(archive, text);
    return true;
}

bool CInsertEntity::ReadFields(CArchive& archive) {
    ReadPlacement(archive, *this);
    ReadEntityList(archive, children);
    return true;
}

bool CInsertEntity::WriteFields(CArchive& archive) const {
    WritePlacement(archive, *this);
    // The children are not stored, but the zero count must be: ReadFields always reads a list here
    // and would otherwise take the next record's bytes for its count.
    WriteCounted(archive, 0);
    return true;
}

bool CPolylineEntity::ReadFields(CArchive& archive) {
    // Up to the closed byte a polyline is laid out as a reference, so the base reads both the
    // placement and the child list.
    CInsertEntity::ReadFields(archive);
    closed = archive.ReadByte();
    // Comes last, when the children and the closed value are both in place.
    RebuildJoins();
    return true;
}

bool CPolylineEntity::WriteFields(CArchive& archive) const {
    WritePlacement(archive, *this);
    // Calling CInsertEntity::WriteFields instead would store a count of zero and lose the
    // children. WriteEntityList leaves out erased ones and finds the context through the archive's
    // binding.
    WriteEntityList(archive, children);
    archive.WriteByte(closed);
    return true;
}

bool CLineSegment::ReadFields(CArchive& archive) {
    CLineEntity::ReadFields(archive);
    startWidth = archive.ReadDouble();
    endWidth = archive.ReadDouble();
    startCornerA = ReadPoint(archive);
    startCornerB = ReadPoint(archive);
    endCornerA = ReadPoint(archive);
    endCornerB = ReadPoint(archive);
    return true;
}

bool CLineSegment::WriteFields(CArchive& archive) const {
    CLineEntity::WriteFields(archive);
    archive.WriteDouble(startWidth);
    archive.WriteDouble(endWidth);
    WritePoint(archive, startCornerA);
    WritePoint(archive, startCornerB);
    WritePoint(archive, endCornerA);
    WritePoint(archive, endCornerB);
    return true;
}

// Unlike CLineSegment, the segment's own pathStart comes before the base fields, and only the
// widths follow them.
bool CArcSegment::ReadFields(CArchive& archive) {
    pathStart = ReadPoint(archive);
    CArcEntity::ReadFields(archive);
    startWidth = archive.ReadDouble();
    endWidth = archive.ReadDouble();
    return true;
}

bool CArcSegment::WriteFields(CArchive& archive) const {
    WritePoint(archive, pathStart);
    CArcEntity::WriteFields(archive);
    archive.WriteDouble(startWidth);
    archive.WriteDouble(endWidth);
    return true;
}

// A placeholder only marks an old place in the drawing order: it has no stored form.
bool CDrawOrderPlaceholder::ReadFields(CArchive&) {
    // ReadEntityRecord turns this false into a bad class error, so a file holding such a record is
    // refused.
    return false;
}

// WriteEntityRecord raises an error on false, but only after the header is out; the lists
// therefore filter flagged placeholders beforehand with IsStored.
bool CDrawOrderPlaceholder::WriteFields(CArchive&) const {
    return false;
}
