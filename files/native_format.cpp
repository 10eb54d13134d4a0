// The document's Serialize: the native drawing file's sections in order, written always in
// the current version and read in either.
#include <algorithm>
#include <cstring>
#include <span>

#include "files/native_context.h"
#include "files/native_format.h"
#include "files/native_primitives.h"
#include "files/native_sections.h"
#include "model/entity_record.h"
#include "model/velmar_cad_doc.h"
#include "platform/archive.h"
#include "platform/exceptions.h"
#include "platform/file.h"
#include "platform/thread_pool.h"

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

// Entity records written together as one part of a copy in memory: enough that a part costs
// far more than its task, few enough that the parts spread over the threads.
constexpr size_t kEntitiesPerPart = 2048;
// A line's record is 77 bytes, a short text's about 150; a polyline's grows with its vertices.
constexpr size_t kUsualRecordBytes = 192;

// An archive's output collected in a vector that the caller takes whole.
class CBytesFile : public CFile {
public:
    explicit CBytesFile(size_t expected = 0) { m_bytes.reserve(expected); }
    size_t Read(void*, size_t) override { return 0; }
    void Write(const void* buffer, size_t count) override {
        const auto* bytes = static_cast<const uint8_t*>(buffer);
        m_bytes.insert(m_bytes.end(), bytes, bytes + count);
    }
    uint64_t Seek(int64_t, SeekFrom) override { return m_bytes.size(); }
    uint64_t GetPosition() const override { return m_bytes.size(); }
    uint64_t GetLength() const override { return m_bytes.size(); }
    void Flush() override {}
    std::vector<uint8_t>& Bytes() { return m_bytes; }

private:
    std::vector<uint8_t> m_bytes;
};

}  // namespace

std::vector<std::vector<uint8_t>> NativeDrawingParts(const CVelmarCADDoc& document) {
    const std::vector<const CDrawEntity*> stored = StoredEntities(document.Entities());
    const size_t recordParts = (stored.size() + kEntitiesPerPart - 1) / kEntitiesPerPart;
    std::vector<std::vector<uint8_t>> parts(1 + recordParts);
    CNativeFileContext context(NativeVersion::current);
    {
        CBytesFile file;
        CArchive archive(file, CArchive::Mode::store);
        archive.WriteBytes(kNativeMagic, kNativeMagicSize);
        const CNativeFileBinding binding(archive, context);
        WriteLinetypeSection(archive, context, document.Linetypes());
        WriteLayerSection(archive, context, document.Layers());
        WriteTextStyleSection(archive, context, document.TextStyles());
        WriteBlockSection(archive, context, document.Blocks(), document.Entities());
        WriteSettings(archive, context, document.Settings());
        // The entity list as WriteEntityList writes it: the count, then the records.
        WriteCounted(archive, static_cast<int32_t>(stored.size()));
        archive.Flush();
        parts[0] = std::move(file.Bytes());
    }
    // The tables are entered in the context now; the records only read it.
    ProcessThreadPool().ParallelFor(recordParts, [&](size_t part) {
        const size_t first = part * kEntitiesPerPart;
        const size_t count = std::min(kEntitiesPerPart, stored.size() - first);
        // Room for records of a usual size: growing from nothing copies each part many times.
        CBytesFile file(count * kUsualRecordBytes);
        {
            CArchive archive(file, CArchive::Mode::store);
            const CNativeFileBinding binding(archive, context);
            WriteEntityRecords(archive, std::span(stored).subspan(first, count));
            archive.Flush();
        }
        parts[1 + part] = std::move(file.Bytes());
    });
    return parts;
}

std::vector<uint8_t> NativeDrawingBytes(const CVelmarCADDoc& document) {
    std::vector<std::vector<uint8_t>> parts = NativeDrawingParts(document);
    std::vector<uint8_t> bytes = std::move(parts[0]);
    for (size_t i = 1; i < parts.size(); ++i) bytes.insert(bytes.end(), parts[i].begin(), parts[i].end());
    return bytes;
}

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
