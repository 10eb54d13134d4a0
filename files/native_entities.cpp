// Entity records of the drawing file: the common header with its check copies, then the
// type's own fields. Lists of records serve the drawing, block definitions and the
// children of references and polylines.
#include <cctype>
#include <memory>
#include <string>

#include "files/native_context.h"
#include "files/native_entity_read.h"
#include "files/native_format.h"
#include "files/native_primitives.h"
#include "files/native_sections.h"
#include "model/element_codes.h"
#include "model/element_registry.h"
#include "model/entity_list.h"
#include "model/entity_record.h"
#include "model/insert_entity.h"
#include "platform/archive.h"
#include "platform/exceptions.h"
#include "platform/utf16.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

namespace {

// Erased entities stay in their list only for the undo journal; placeholders only mark
// an old place in the drawing order.
bool IsStored(const CDrawEntity& entity) {
    return (entity.flags & (CDrawEntity::flagErased | CDrawEntity::flagPlaceholder)) == 0;
}

void WriteEntityRecord(CArchive& archive, const CNativeFileContext& context,
                       const CDrawEntity& entity) {
    const auto type = static_cast<uint8_t>(entity.GetType());
    const int32_t layerIndex = context.layers.IndexOf(entity.layer);
    const int32_t linetypeIndex = context.linetypes.IndexOf(entity.linetype);
    const int16_t colour = entity.GetColourIndex();
    archive.WriteByte(type);
    archive.WriteDword(static_cast<uint32_t>(layerIndex) ^ kLayerCheckMask);
    archive.WriteDword(static_cast<uint32_t>(linetypeIndex) ^ kLinetypeCheckMask);
    archive.WriteWord(static_cast<uint16_t>(~colour));
    archive.WriteByte(type ^ kTypeCheckMask);
    archive.WriteShort(colour);
    archive.WriteDouble(entity.lineweight);
    archive.WriteInt(linetypeIndex);
    archive.WriteInt(layerIndex);
    if (!entity.WriteFields(archive)) {
        throw CArchiveException(CArchiveException::generic, "entity without a stored form");
    }
}

// The cause of refusing a record whose element code the factory does not make, in the
// string table's words and lower case like the reader's other causes
// ("undetermined element code: 6"); whoever opened the file reports it.
std::string UndeterminedCode(uint8_t type) {
    std::string text = ToUtf8(FormatString(LoadString(IDS_MSG_UNDETERMINED_ELEMENT_CODE),
                                           {static_cast<long long>(type)}));
    if (!text.empty())
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

// The record at a read index: a negative index is an invalid argument, one past the
// array a bad index.
template <class T>
T* RecordAt(const CIndexArray<T>& records, int32_t index) {
    if (index < 0) throw CInvalidArgException("negative index in an entity record");
    if (static_cast<size_t>(index) >= records.Count()) {
        throw CArchiveException(CArchiveException::badIndex, "index past the records read");
    }
    return records.At(static_cast<size_t>(index));
}

}  // namespace

std::unique_ptr<CDrawEntity> ReadEntityRecord(CArchive& archive, CNativeFileContext& context) {
    const uint8_t type = archive.ReadByte();
    const uint32_t layerCheck = archive.ReadDword();
    const uint32_t linetypeCheck = archive.ReadDword();
    const uint16_t colourCheck = archive.ReadWord();
    const uint8_t typeCheck = archive.ReadByte();
    const int16_t colour = archive.ReadShort();
    if (type != (typeCheck ^ kTypeCheckMask) ||
        static_cast<uint16_t>(colour) != static_cast<uint16_t>(~colourCheck)) {
        throw CArchiveException(CArchiveException::badClass, "entity type or colour check");
    }
    const double lineweight = archive.ReadDouble();
    const int32_t linetypeIndex = archive.ReadInt();
    if (static_cast<uint32_t>(linetypeIndex) != (linetypeCheck ^ kLinetypeCheckMask)) {
        throw CArchiveException(CArchiveException::badClass, "entity linetype check");
    }
    CLinetype* linetype = RecordAt(context.Tables().linetypes, linetypeIndex);
    const int32_t layerIndex = archive.ReadInt();
    if (static_cast<uint32_t>(layerIndex) != (layerCheck ^ kLayerCheckMask)) {
        throw CArchiveException(CArchiveException::badClass, "entity layer check");
    }
    CLayer* layer = RecordAt(context.Tables().layers, layerIndex);
    std::unique_ptr<CDrawEntity> entity = CreateEntity(type);
    if (!entity) throw CArchiveException(CArchiveException::badClass, UndeterminedCode(type));
    context.anyReference |= type == kElementInsert;
    entity->SetColourIndex(colour);
    entity->lineweight = lineweight;
    entity->layer = layer;
    entity->linetype = linetype;
    if (!entity->ReadFields(archive)) {
        throw CArchiveException(CArchiveException::badClass, "element without a stored form");
    }
    return entity;
}

namespace {

// Counts the lists being read one inside another and refuses nesting past the bound,
// which no file of this program reaches, before the stack could.
class COpenList {
public:
    explicit COpenList(CNativeFileContext& context) : m_context(context) {
        if (m_context.openLists > kMaxInsertNesting) {
            throw CArchiveException(CArchiveException::badClass, "entity lists nest too deep");
        }
        ++m_context.openLists;
    }
    ~COpenList() { --m_context.openLists; }
    COpenList(const COpenList&) = delete;
    COpenList& operator=(const COpenList&) = delete;

private:
    CNativeFileContext& m_context;
};

}  // namespace

void WriteEntityList(CArchive& archive, const CEntityList& list,
                     const std::unordered_set<const CDrawEntity*>* leftOut) {
    const CNativeFileContext& context = CNativeFileBinding::ContextOf(archive);
    const auto written = [leftOut](const CDrawEntity& entity) {
        return IsStored(entity) && !(leftOut && leftOut->contains(&entity));
    };
    int32_t stored = 0;
    for (const CDrawEntity* entity : list) stored += written(*entity) ? 1 : 0;
    WriteCounted(archive, stored);
    for (const CDrawEntity* entity : list)
        if (written(*entity)) WriteEntityRecord(archive, context, *entity);
}

std::vector<const CDrawEntity*> StoredEntities(const CEntityList& list) {
    std::vector<const CDrawEntity*> stored;
    for (const CDrawEntity* entity : list)
        if (IsStored(*entity)) stored.push_back(entity);
    return stored;
}

void WriteEntityRecords(CArchive& archive, std::span<const CDrawEntity* const> entities) {
    const CNativeFileContext& context = CNativeFileBinding::ContextOf(archive);
    for (const CDrawEntity* entity : entities) WriteEntityRecord(archive, context, *entity);
}

void ReadEntityList(CArchive& archive, CEntityList& list) {
    CNativeFileContext& context = CNativeFileBinding::ContextOf(archive);
    const COpenList open(context);
    const size_t count = ReadCount(archive, kEntityHeaderBytes);
    // A list at the top (the drawing's, a block's) may be long enough to read in parts; the
    // lists inside its records are read by whoever reads the record.
    const size_t read =
        context.openLists == 1 ? ReadEntityRecordsInParallel(archive, context, count, list) : 0;
    for (size_t i = read; i < count; ++i) list.AddTail(ReadEntityRecord(archive, context));
}
