// The table sections of the drawing file (linetypes, layers, text styles) and the settings
// record.
#include <memory>

#include "files/native_primitives.h"
#include "files/native_sections.h"
#include "model/drawing_settings.h"
#include "model/layer.h"
#include "model/linetype_table.h"
#include "model/named_table.h"
#include "model/shared_linetypes.h"
#include "model/text_style.h"
#include "platform/archive.h"
#include "platform/exceptions.h"

namespace {

// Counted name, counted description, counted element count (then the elements).
constexpr size_t kLinetypeRecordBytes = 2 * kCountedStringBytes + kCountedBytes;
// Counted name, flags, linetype index, colour, lineweight.
constexpr size_t kLayerRecordBytes = kCountedStringBytes + 1 + 4 + 2 + 8;
// Counted name, counted font, height, line spacing, width factor, oblique, two flags.
constexpr size_t kTextStyleRecordBytes = 2 * kCountedStringBytes + 4 * 8 + 2 * 4;

// Records of one section keep distinct names; a repeated name would leave the earlier
// record outside the table while indices still refer to it. Each goes to the tail of its
// bucket, so that the table lists the records in the order of the file.
template <class Table, class T>
T* AddReadRecord(Table& table, std::unique_ptr<T> record) {
    // The name is tested before the record is entered. On a repeat the unique_ptr still owns the
    // record, so the throw frees it and the table stays as it was.
    if (table.Lookup(record->name) != nullptr) {
        throw CArchiveException(CArchiveException::badClass, "a name repeated in a table");
    }
    table.AddAtTail(record.get());
    // Released only after AddAtTail returns, so a throw while adding does not leak the record. The
    // plain pointer goes to the caller for the file's index array.
    return record.release();
}

void WriteLinetype(CArchive& archive, const CLinetype& linetype) {
    WriteCountedString(archive, linetype.name);
    WriteCountedString(archive, linetype.description);
    WriteCounted(archive, static_cast<int32_t>(linetype.elements().size()));
    for (double element : linetype.elements()) archive.WriteDouble(element);
}

std::unique_ptr<CLinetype> ReadLinetype(CArchive& archive) {
    auto linetype = std::make_unique<CLinetype>();
    linetype->name = ReadCountedString(archive);
    linetype->description = ReadCountedString(archive);
    // Each element takes eight bytes, so a count of 100 is refused unless at least 800 bytes
    // remain. The loop below can then trust the count not to run far past the file.
    const size_t count = ReadCount(archive, sizeof(double));
    for (size_t i = 0; i < count; ++i) linetype->AddElement(archive.ReadDouble());
    return linetype;
}

}  // namespace

void WriteLinetypeSection(CArchive& archive, CNativeFileContext& context,
                          const CLinetypeTable& linetypes) {
    // The count precedes the records in the file, so the table is walked twice. Both walks must
    // skip by the same test, the shared flag; otherwise the reader would take too few or too many
    // records and lose its place in everything that follows.
    int32_t count = 0;
    for (const auto& entry : linetypes) count += entry.record->shared ? 0 : 1;
    WriteCounted(archive, count);
    for (const auto& entry : linetypes) {
        if (entry.record->shared) continue;
        WriteLinetype(archive, *entry.record);
        context.linetypes.Add(entry.record);
    }
    // The shared linetypes are entered after the drawing's own, in an order that
    // ReadLinetypeSection repeats exactly. With two own linetypes at 0 and 1, Continuous is 2, By
    // block 3 and By layer 4. Changing the order on one side would make layers and settings name
    // the wrong linetype.
    CSharedLinetypes& shared = SharedLinetypes();
    for (CLinetype* linetype : {&shared.continuous, &shared.byBlock, &shared.byLayer})
        context.linetypes.Add(linetype);
}

void ReadLinetypeSection(CArchive& archive, CNativeFileContext& context,
                         CLinetypeTable& linetypes) {
    // The least record is two empty counted strings of 9 bytes and a counted element count of 8,
    // 26 bytes in all, so 1000 linetypes need at least 26000 bytes left.
    const size_t count = ReadCount(archive, kLinetypeRecordBytes);
    for (size_t i = 0; i < count; ++i) {
        context.linetypes.Add(AddReadRecord(linetypes, ReadLinetype(archive)));
    }
    CSharedLinetypes& shared = SharedLinetypes();
    for (CLinetype* linetype : {&shared.continuous, &shared.byBlock, &shared.byLayer}) {
        // Entered in the index array even when the drawing has its own linetype of that name,
        // because the writer counted all three and later indices rely on their positions.
        context.linetypes.Add(linetype);
        // A drawing's own linetype of the same name keeps its place in the table. A new
        // drawing entered the shared ones before any of its own, so they follow its own.
        if (linetypes.Lookup(linetype->name) == nullptr) linetypes.AddAtTail(linetype);
    }
}

void WriteLayerSection(CArchive& archive, CNativeFileContext& context,
                       const CNamedTable<CLayer>& layers) {
    WriteCounted(archive, static_cast<int32_t>(layers.Count()));
    for (const auto& entry : layers) {
        const CLayer& layer = *entry.record;
        WriteCountedString(archive, layer.name);
        archive.WriteByte(layer.flags);
        // The layer holds a pointer, the file a position in the index array, so the linetype
        // section must have been written with this same context beforehand.
        archive.WriteInt(context.linetypes.IndexOf(layer.linetype));
        archive.WriteShort(layer.GetColourIndex());
        archive.WriteDouble(layer.lineweight);
        // Layers are entered in the order they are written, which gives each one the index the
        // reader will give it.
        context.layers.Add(entry.record);
    }
}

void ReadLayerSection(CArchive& archive, CNativeFileContext& context, CNamedTable<CLayer>& layers) {
    const size_t count = ReadCount(archive, kLayerRecordBytes);
    for (size_t i = 0; i < count; ++i) {
        // The fields are read into locals in file order, not inside the constructor call, whose
        // arguments may be evaluated in any order.
        std::u16string name = ReadCountedString(archive);
        const uint8_t flags = archive.ReadByte();
        const int32_t linetypeIndex = archive.ReadInt();
        // The limit includes the three shared linetypes: a file with two of its own accepts 0 to
        // 4. The check comes before At, and before the layer is created, so a bad index leaves no
        // half-made layer in the table.
        if (linetypeIndex < 0 || static_cast<size_t>(linetypeIndex) >= context.linetypes.Count()) {
            throw CArchiveException(CArchiveException::badClass, "layer linetype index");
        }
        const int16_t colour = archive.ReadShort();
        const double lineweight = archive.ReadDouble();
        context.layers.Add(AddReadRecord(
            layers,
            std::make_unique<CLayer>(std::move(name), flags, context.linetypes.At(linetypeIndex),
                                     colour, lineweight)));
    }
}

void WriteTextStyleSection(CArchive& archive, CNativeFileContext& context,
                           const CNamedTable<CTextStyle>& styles) {
    WriteCounted(archive, static_cast<int32_t>(styles.Count()));
    for (const auto& entry : styles) {
        const CTextStyle& style = *entry.record;
        WriteCountedString(archive, style.name);
        WriteCountedString(archive, style.FontName());
        archive.WriteDouble(style.height);
        archive.WriteDouble(style.GetLineSpacing());
        archive.WriteDouble(style.widthFactor);
        archive.WriteDouble(style.obliqueAngle);
        // Both flags take four bytes each, unlike the layer's single flag byte;
        // kTextStyleRecordBytes counts them as 2 * 4.
        archive.WriteInt(style.upsideDown);
        archive.WriteInt(style.backwards);
        context.textStyles.Add(entry.record);
    }
}

void ReadTextStyleSection(CArchive& archive, CNativeFileContext& context,
                          CNamedTable<CTextStyle>& styles) {
    // An empty name and font take 18 bytes, the four doubles 32 and the two flags 8, so a style
    // needs at least 58 bytes.
    const size_t count = ReadCount(archive, kTextStyleRecordBytes);
    for (size_t i = 0; i < count; ++i) {
        std::u16string name = ReadCountedString(archive);
        const std::u16string font = ReadCountedString(archive);
        const double height = archive.ReadDouble();
        const double lineSpacing = archive.ReadDouble();
        const double widthFactor = archive.ReadDouble();
        const double obliqueAngle = archive.ReadDouble();
        const int32_t upsideDown = archive.ReadInt();
        const int32_t backwards = archive.ReadInt();
        auto style = std::make_unique<CTextStyle>(std::move(name), font, height, widthFactor,
                                                  obliqueAngle, upsideDown, backwards);
        // Line spacing is not a constructor argument although it lies between height and width
        // factor in the file, so it is set here, before the style enters the table.
        style->SetLineSpacing(lineSpacing);
        context.textStyles.Add(AddReadRecord(styles, std::move(style)));
    }
}

// The record has no tags or lengths, so ReadSettings must take the fields in exactly this order
// and width. The table sections must come first, since the current linetype, layer and text style
// are stored as indices into their arrays.
void WriteSettings(CArchive& archive, const CNativeFileContext& context,
                   const CDrawingSettings& settings) {
    WritePoint(archive, settings.limitsLowerLeft);
    WritePoint(archive, settings.limitsUpperRight);
    WritePoint(archive, settings.viewOrigin);
    archive.WriteDouble(settings.viewSize.width);
    archive.WriteDouble(settings.viewSize.height);
    archive.WriteDouble(settings.gridStep);
    archive.WriteDouble(settings.snapStep);
    archive.WriteDouble(settings.further1);
    archive.WriteDouble(settings.further2);
    archive.WriteDouble(settings.linetypeScale);
    archive.WriteByte(settings.gridOn ? 1 : 0);
    archive.WriteByte(settings.snapOn ? 1 : 0);
    archive.WriteShort(settings.colourIndex);
    WritePoint(archive, settings.basePoint);
    for (double value : {settings.chamferFirst, settings.chamferSecond, settings.polylineWidth,
                         settings.reserved1, settings.reserved2})
        archive.WriteDouble(value);
    archive.WriteInt(context.linetypes.IndexOf(settings.linetype));
    archive.WriteInt(context.layers.IndexOf(settings.layer));
    archive.WriteInt(context.textStyles.IndexOf(settings.textStyle));
    archive.WriteDouble(settings.lineweight);
}

namespace {

// The current layer or text style of the settings: outside its array is an invalid argument.
template <class T>
T* CurrentRecordAt(const CIndexArray<T>& records, int32_t index) {
    // With an empty array even index 0 is refused, so a file without layers or without text styles
    // cannot be read: the settings must name one of each.
    if (index < 0 || static_cast<size_t>(index) >= records.Count()) {
        throw CInvalidArgException("current record index outside the file's records");
    }
    return records.At(static_cast<size_t>(index));
}

}  // namespace

// Fields are assigned as they are read, so a throw leaves the settings partly filled; Serialize
// then calls DeleteContents before passing the exception on.
void ReadSettings(CArchive& archive, const CNativeFileContext& context,
                  CDrawingSettings& settings) {
    settings.limitsLowerLeft = ReadPoint(archive);
    settings.limitsUpperRight = ReadPoint(archive);
    settings.viewOrigin = ReadPoint(archive);
    settings.viewSize.width = archive.ReadDouble();
    settings.viewSize.height = archive.ReadDouble();
    settings.gridStep = archive.ReadDouble();
    settings.snapStep = archive.ReadDouble();
    settings.further1 = archive.ReadDouble();
    settings.further2 = archive.ReadDouble();
    settings.linetypeScale = archive.ReadDouble();
    settings.gridOn = archive.ReadByte() != 0;
    settings.snapOn = archive.ReadByte() != 0;
    settings.colourIndex = archive.ReadShort();
    // An older file goes from the colour index straight to the linetype index. Reading these 56
    // bytes, a point and five doubles, would take the indices for coordinates; the six members
    // instead keep the values they had before the call.
    if (context.version == NativeVersion::current) {
        settings.basePoint = ReadPoint(archive);
        for (double* value : {&settings.chamferFirst, &settings.chamferSecond,
                              &settings.polylineWidth, &settings.reserved1, &settings.reserved2})
            *value = archive.ReadDouble();
    }
    const int32_t linetypeIndex = archive.ReadInt();
    // The two ways to be out of range raise different exceptions. With five linetypes, 5 is a
    // damaged file (bad class) while -1 is an invalid argument; for the layer and text style both
    // are invalid arguments.
    if (linetypeIndex >= 0 && static_cast<size_t>(linetypeIndex) >= context.linetypes.Count()) {
        throw CArchiveException(CArchiveException::badClass, "current linetype index");
    }
    if (linetypeIndex < 0) throw CInvalidArgException("negative current linetype index");
    settings.linetype = context.linetypes.At(static_cast<size_t>(linetypeIndex));
    // The layer index is checked before the text style index is read, so when both are bad the
    // layer's failure is the one raised.
    settings.layer = CurrentRecordAt(context.layers, archive.ReadInt());
    settings.textStyle = CurrentRecordAt(context.textStyles, archive.ReadInt());
    settings.lineweight = archive.ReadDouble();
}
