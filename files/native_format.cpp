// The document's Serialize: the native drawing file's sections in order, written always in
// the current version and read in either.
#include <cstring>

#include "files/native_context.h"
#include "files/native_format.h"
#include "files/native_sections.h"
#include "model/entity_record.h"
#include "model/velmar_cad_doc.h"
#include "platform/archive.h"
#include "platform/exceptions.h"

namespace {

NativeVersion ReadMagic(CArchive& archive) {
    char magic[kNativeMagicSize];
    archive.ReadBytes(magic, sizeof magic);
    if (std::memcmp(magic, kNativeMagic, kNativeMagicSize) == 0) return NativeVersion::current;
    if (std::memcmp(magic, kOlderNativeMagic, kNativeMagicSize) == 0) return NativeVersion::older;
    // The open fails; the platform reports a generic archive error as "Failed to open
    // document." and leaves nothing of the file in the document.
    throw CArchiveException(CArchiveException::generic, "not a drawing file");
}

}  // namespace

void CVelmarCADDoc::Serialize(CArchive& archive) {
    if (archive.IsStoring()) {
        archive.WriteBytes(kNativeMagic, kNativeMagicSize);
        CNativeFileContext context(NativeVersion::current);
        const CNativeFileBinding binding(archive, context);
        WriteLinetypeSection(archive, context, m_linetypes);
        WriteLayerSection(archive, context, m_layers);
        WriteTextStyleSection(archive, context, m_textStyles);
        WriteBlockSection(archive, context, m_blocks, m_entities);
        WriteSettings(archive, context, m_settings);
        WriteEntityList(archive, m_entities);
        return;
    }
    DeleteContents();
    if (archive.RemainingBytes() < kNativeMagicSize) {
        // Nothing to read: the file opens as a new, empty drawing, which can be drawn on
        // and saved like one.
        AddNewDrawingRecords();
        DiscardBackBuffer();
        return;
    }
    try {
        CNativeFileContext context(ReadMagic(archive));
        const CNativeFileBinding binding(archive, context);
        ReadLinetypeSection(archive, context, m_linetypes);
        ReadLayerSection(archive, context, m_layers);
        ReadTextStyleSection(archive, context, m_textStyles);
        ReadBlockSection(archive, context, m_blocks);
        ReadSettings(archive, context, m_settings);
        ReadEntityList(archive, m_entities);
        ExpandReadReferences(context, m_blocks, m_entities);
    } catch (...) {
        // Records read before the failure go; entities must not outlive what they name.
        DeleteContents();
        throw;
    }
    DiscardBackBuffer();
}
