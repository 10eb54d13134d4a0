// The ENTITIES section of a DXF file held in memory, read in pieces on the process's threads:
// each piece is a run of whole records with a scanner and a dxflib of its own, read into a list
// of its own, its entities in the entity memory of its thread; the lists join the drawing in
// file order, so that the drawing, its tables and the account of what was left out are those of
// a read in order on one thread.
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <tuple>

#include "files/dxf_import.h"
#include "model/entity_list.h"
#include "model/entity_pool.h"
#include "model/layer.h"
#include "model/shared_linetypes.h"
#include "model/text_style.h"
#include "model/velmar_cad_doc.h"
#include "platform/thread_pool.h"
#include "platform/utf16.h"

namespace {

constexpr size_t kNone = std::string_view::npos;
// The chunks of entity memory taken for the pieces beforehand (see CChunkSupply): entities
// and their nodes take about 1.4 times the bytes of their records (the benchmark's mix of
// lines, circles, arcs, polylines and texts), allowed 1.5 times; each thread's pool starts a
// chunk for each size it makes, about eight, half of which stays unused: four more for each.
constexpr size_t kEntityHalvesPerSectionByte = 3;
constexpr size_t kStartedChunksPerThread = 4;

// The line that begins at start, without its line end, and where the next begins.
std::string_view LineAt(std::string_view bytes, size_t start, size_t& next) {
    const size_t newline = bytes.find('\n', start);
    const size_t end = newline == kNone ? bytes.size() : newline;
    next = newline == kNone ? bytes.size() : newline + 1;
    std::string_view line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// Where the code line of the ENDSEC record that ends the section begins, the section's
// records starting at from; kNone when the section has no end.
size_t EndOfSection(std::string_view bytes, size_t from) {
    for (size_t at = bytes.find("ENDSEC", from); at != kNone; at = bytes.find("ENDSEC", at + 1)) {
        if (at < from + 2 || bytes[at - 1] != '\n') continue;
        size_t after = 0;
        if (LineAt(bytes, at, after) != "ENDSEC") continue;
        const size_t before = bytes.rfind('\n', at - 2);
        const size_t codeStart = before == kNone ? 0 : before + 1;
        if (codeStart < from) continue;
        if (IsDxfCodeZeroLine(bytes.substr(codeStart, at - 1 - codeStart))) return codeStart;
    }
    return kNone;
}

// The first record at or after the line start at, before limit, that a piece can begin
// with: a 0 group whose value no code can be (so that it is one wherever the file is read
// from) and that continues nothing before it (vertices and attributes go with what they
// follow); limit when there is none.
size_t RecordStartFrom(std::string_view bytes, size_t at, size_t limit) {
    while (at < limit) {
        size_t valueStart = 0;
        const std::string_view code = LineAt(bytes, at, valueStart);
        if (valueStart >= limit) break;
        size_t after = 0;
        const std::string_view value = LineAt(bytes, valueStart, after);
        if (IsDxfCodeZeroLine(code) && IsNoDxfCodeLine(value) && value != "VERTEX" &&
            value != "SEQEND" && value != "ATTRIB")
            return at;
        at = valueStart;
    }
    return limit;
}

// A record that ends the section, or the file, or opens or closes a block: a piece that
// meets one is no run of entities.
bool EndsEntities(std::string_view type) {
    return type == "EOF" || type == "SECTION" || type == "ENDSEC" || type == "BLOCK" ||
           type == "ENDBLK";
}

// The entity memory of the threads that read pieces, one pool for each thread (pieces far
// outnumber threads, and each pool keeps a part-used chunk of every size it makes), adopted by
// the reading thread's pool.
class CPieceThreadPools {
public:
    explicit CPieceThreadPools(CChunkSupply* supply) : m_supply(supply) {}
    // Adopted whatever happened, before the pieces' entities are freed on this thread.
    ~CPieceThreadPools() { AdoptAll(); }
    CPieceThreadPools(const CPieceThreadPools&) = delete;
    CPieceThreadPools& operator=(const CPieceThreadPools&) = delete;

    CEntityPool& OfThisThread() {
        const std::lock_guard lock(m_mutex);
        std::unique_ptr<CEntityPool>& pool = m_byThread[std::this_thread::get_id()];
        if (!pool) {
            pool = std::make_unique<CEntityPool>();
            pool->DrawChunksFrom(m_supply);
        }
        return *pool;
    }
    // Into the pool of this thread, which frees the pieces' entities from then on.
    void AdoptAll() {
        for (auto& [thread, pool] : m_byThread) CurrentEntityPool().Adopt(*pool);
    }

private:
    CChunkSupply* m_supply;
    std::mutex m_mutex;
    std::map<std::thread::id, std::unique_ptr<CEntityPool>> m_byThread;
};

}  // namespace

bool CDxfImporter::ReadEntitiesInPieces(std::string_view bytes, size_t offset,
                                        uint64_t linesBefore, size_t& end,
                                        uint64_t& endLines) {
    if (m_pieceBytes == 0) return false;
    const size_t sectionEnd = EndOfSection(bytes, offset);
    if (sectionEnd == kNone || sectionEnd - offset < 2 * m_pieceBytes) return false;
    std::vector<size_t> starts{offset};
    for (size_t target = offset + m_pieceBytes; target < sectionEnd;) {
        // From the line start at or after the target.
        size_t lineStart = bytes.find('\n', target - 1);
        lineStart = lineStart == kNone ? sectionEnd : lineStart + 1;
        const size_t start = RecordStartFrom(bytes, lineStart, sectionEnd);
        if (start >= sectionEnd) break;
        starts.push_back(start);
        target = start + m_pieceBytes;
    }
    starts.push_back(sectionEnd);
    const size_t count = starts.size() - 1;
    if (count < 2) return false;

    // Each piece knows the line it begins on, so that what it says names the file's line.
    CThreadPool& pool = ProcessThreadPool();
    std::vector<uint64_t> lines(count + 1, 0);
    pool.ParallelFor(count, [&](size_t i) {
        lines[i + 1] = static_cast<uint64_t>(
            std::count(bytes.begin() + starts[i], bytes.begin() + starts[i + 1], '\n'));
    });
    lines[0] = linesBefore;
    for (size_t i = 1; i <= count; ++i) lines[i] += lines[i - 1];

    CDxfPieceShared shared(*this);
    std::vector<std::unique_ptr<CDxfImporter>> pieces;
    pieces.reserve(count);
    for (size_t i = 0; i < count; ++i)
        pieces.push_back(std::unique_ptr<CDxfImporter>(new CDxfImporter(*this, shared, i)));
    std::vector<char> failed(count, 0);
    std::optional<CChunkSupply> supply;
    if (EntitiesArePooled())
        supply.emplace((sectionEnd - offset) * kEntityHalvesPerSectionByte / 2 /
                           CEntityPool::kChunkSize +
                       std::min<size_t>(count, pool.ThreadCount()) * kStartedChunksPerThread);
    // After the pieces, so that their entities are freed once the pools are adopted. Each
    // thread makes its entities in memory of its own, so the pieces take every thread the
    // pool has: what they share (the look-up of names, the measuring of texts) is brief.
    CPieceThreadPools entityPools(supply ? &*supply : nullptr);
    pool.ParallelFor(count, [&](size_t i) {
        const CEntityPoolScope scope(entityPools.OfThisThread());
        try {
            CDxfScanner scanner(bytes.substr(starts[i], starts[i + 1] - starts[i]),
                                CDxfScanner::Part::piece, lines[i]);
            pieces[i]->ReadPiece(scanner);
        } catch (...) {
            failed[i] = 1;
        }
    });
    entityPools.AdoptAll();
    if (std::find(failed.begin(), failed.end(), 1) != failed.end()) throw CDxfPiecesFailed();

    // The layers the entities made, in the order of their first use in the file.
    std::vector<CDxfPieceShared::CNewLayer*> made;
    for (auto& entry : shared.newLayers) made.push_back(&entry.second);
    std::sort(made.begin(), made.end(), [](const auto* a, const auto* b) {
        return std::tie(a->piece, a->lookup) < std::tie(b->piece, b->lookup);
    });
    for (CDxfPieceShared::CNewLayer* layer : made) {
        layer->layer->name = layer->name;
        m_document.Layers().AddAtTail(layer->layer.release());
    }
    if (shared.standard) m_document.TextStyles().AddAtTail(shared.standard.release());
    for (const auto& piece : pieces) TakePiece(*piece);
    m_piecesRead += count;
    end = sectionEnd;
    endLines = lines[count];
    return true;
}

void CDxfImporter::ReadPiece(CDxfScanner& scanner) {
    CDxfRecord record;
    CDxfGroup group;
    while (scanner.Next(group)) {
        if (group.code == 0) {
            if (EndsEntities(group.value)) throw CDxfPiecesFailed();
            if (!record.groups.empty()) TakeRecord(std::move(record));
            // Emptied with its room kept, as in the read in order.
            record.groups.clear();
        } else if (record.groups.empty()) {
            throw CDxfPiecesFailed();  // a piece begins with a record's 0 group
        }
        record.groups.push_back(std::move(group));
        group = CDxfGroup();
    }
    if (!record.groups.empty()) TakeRecord(std::move(record));
    FeedClosing();
    if (m_polyline) EndPolyline();
}

void CDxfImporter::TakePiece(CDxfImporter& piece) {
    for (const auto& [what, count] : piece.m_report.leftOut) m_report.leftOut[what] += count;
    for (const auto& [what, count] : piece.m_report.changed) m_report.changed[what] += count;
    m_decoder.CountInvalidUtf8(piece.m_decoder.InvalidUtf8Values());
    m_pointsBox.Grow(piece.m_pointsBox);
    CEntityList* own = piece.m_pieceEntities.get();
    for (CDxfPendingCurve& pending : piece.m_pending) {
        if (pending.list == own) pending.list = m_entities;
        m_pending.push_back(std::move(pending));
    }
    for (CDxfPendingDimension& pending : piece.m_dimensions) {
        if (pending.list == own) pending.list = m_entities;
        m_dimensions.push_back(std::move(pending));
    }
    m_entities->SpliceFrom(*own);
}

std::unique_lock<std::mutex> CDxfImporter::SharedLock() {
    return m_shared != nullptr ? std::unique_lock(m_shared->mutex)
                               : std::unique_lock<std::mutex>();
}

CLayer* CDxfImporter::SharedLayer(std::string_view name) {
    const std::lock_guard lock(m_shared->mutex);
    CDxfImporter& whole = m_shared->whole;
    const std::string spelling(name);
    CLayer* layer = nullptr;
    if (const auto known = whole.m_layers.find(spelling); known != whole.m_layers.end()) {
        layer = known->second;
    } else {
        // Read as the whole read would, once, so that its texts are counted once.
        const std::u16string text = name.empty() ? u"0" : whole.TextOf(name);
        layer = m_document.Layers().Lookup(text);
        if (layer == nullptr) {
            CDxfPieceShared::CNewLayer& made = m_shared->newLayers[ToUpper(text)];
            if (!made.layer) {
                made.layer = std::make_unique<CLayer>(text, 0, &SharedLinetypes().continuous, 7,
                                                      kLineweightDefault);
                made.piece = m_pieceIndex;
                made.lookup = m_lookups;
                made.name = text;
            }
            layer = made.layer.get();
            m_shared->newLayerSpellings.emplace(spelling, text);
        }
        whole.m_layers.emplace(spelling, layer);
    }
    // A new layer takes the name and the place of its first use in the file.
    if (const auto spelt = m_shared->newLayerSpellings.find(spelling);
        spelt != m_shared->newLayerSpellings.end()) {
        CDxfPieceShared::CNewLayer& made = m_shared->newLayers[ToUpper(spelt->second)];
        if (std::tie(m_pieceIndex, m_lookups) < std::tie(made.piece, made.lookup)) {
            made.piece = m_pieceIndex;
            made.lookup = m_lookups;
            made.name = spelt->second;
        }
    }
    ++m_lookups;
    return layer;
}

CTextStyle* CDxfImporter::StandInStyle() {
    if (m_standIn != nullptr) return m_standIn;
    const std::lock_guard lock(m_shared->mutex);
    if (!m_shared->standard)
        m_shared->standard = std::make_unique<CTextStyle>(u"STANDARD", u"TXT", 0.0, 1.0, 0.0, 0, 0);
    m_standIn = m_shared->standard.get();
    return m_standIn;
}
