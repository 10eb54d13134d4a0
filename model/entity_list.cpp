// The ordered entity list and its bulk operations.
#include "model/entity_list.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "model/element_registry.h"
#include "model/insert_entity.h"
#include "model/layer.h"
#include "model/linetype.h"
#include "model/linetype_table.h"
#include "model/named_table.h"
#include "model/text_entity.h"
#include "model/text_style.h"

namespace {

// One counter for every list of the process, so that a list made where another one was
// never repeats a revision a cache saw. Each thread takes the counter's values in blocks:
// threads that read parts of a drawing append to lists all the time, and one counter that
// every append touched would keep them waiting on each other. Revisions are only compared
// for equality.
uint64_t NextRevision() {
    // A thread fetches 1024 values at a time, so the shared counter is touched once per 1024
    // revisions. The first fetch in the process returns 0 and gives that thread 1 to 1024; the
    // next gives 1025 to 2048, whichever thread asks.
    constexpr uint64_t kBlock = 1024;
    static std::atomic<uint64_t> counter{0};
    thread_local uint64_t next = 0;
    thread_local uint64_t blockEnd = 0;
    // Both start at 0, so a thread's first call fetches a block; later they meet when the block is
    // used up.
    if (next == blockEnd) {
        // Relaxed order is enough: fetch_add is atomic, so no two blocks overlap, and no other
        // data is published through the counter.
        next = counter.fetch_add(kBlock, std::memory_order_relaxed) + 1;
        blockEnd = next + kBlock;
    }
    return next++;
}

}  // namespace

// m_editRevision copies m_revision, which works because m_revision is declared first in the class
// and so is initialised first.
CEntityList::CEntityList(Ownership ownership)
    : m_revision(NextRevision()), m_editRevision(m_revision), m_ownership(ownership) {}

void CEntityList::NoteChange() {
    m_revision = m_editRevision = NextRevision();
}

CEntityList::~CEntityList() {
    if (m_ownership == Ownership::owning)
        DeleteAll();
    else
        RemoveAll();
}

bool CEntityList::AnyCrossesBox(double xmin, double ymin, double xmax, double ymax) const {
    for (const CDrawEntity* entity : *this)
        if (entity->CrossesBox(xmin, ymin, xmax, ymax)) return true;
    return false;
}

// Goes through the virtual four-number overload, so a derived class that overrides that one is
// reached from here too.
bool CEntityList::AnyCrossesBox(const CDrawPoint& corner1, const CDrawPoint& corner2) const {
    const CDrawBox box = CDrawBox::Spanning(corner1, corner2);
    return AnyCrossesBox(box.min.x, box.min.y, box.max.x, box.max.y);
}

CEntityNode* CEntityList::AddTail(CDrawEntity* entity) {
    // The old tail must be read before m_tail moves on. In an empty list it is null, and the node
    // becomes the head as well.
    auto* node = new CEntityNode{entity, m_tail, nullptr};
    (m_tail ? m_tail->next : m_head) = node;
    m_tail = node;
    ++m_count;
    m_revision = NextRevision();  // an append, not an edit: EditRevision stays
    return node;
}

CEntityNode* CEntityList::AddHead(CDrawEntity* entity) {
    auto* node = new CEntityNode{entity, nullptr, m_head};
    (m_head ? m_head->prev : m_tail) = node;
    m_head = node;
    ++m_count;
    // Counts as an edit: a cache that only adds new tail entities would miss one put in at the
    // head.
    NoteChange();
    return node;
}

// The node must belong to this list: where it has no neighbour, this list's own head or tail is
// rewritten. Removing the only node sets both to null.
void CEntityList::RemoveNode(CEntityNode* node) {
    (node->prev ? node->prev->next : m_head) = node->next;
    (node->next ? node->next->prev : m_tail) = node->prev;
    delete node;
    --m_count;
    NoteChange();
}

void CEntityList::DeleteAll() {
    FreeNodes(true);
}

void CEntityList::RemoveAll() {
    FreeNodes(false);
}

void CEntityList::FreeNodes(bool deleteEntities) {
    // The list is empty before any entity goes, whatever their destructors look at; one walk
    // frees node and entity, so a large drawing's memory is visited once.
    CEntityNode* node = m_head;
    m_head = m_tail = nullptr;
    m_count = 0;
    NoteChange();
    while (node != nullptr) {
        // Read before the node is freed, as the link goes with it.
        CEntityNode* next = node->next;
        if (deleteEntities) delete node->entity;
        delete node;
        node = next;
    }
}

CEntityNode* CEntityList::Find(const CDrawEntity* entity) const {
    for (CEntityNode* node = m_head; node != nullptr; node = node->next)
        if (node->entity == entity) return node;
    return nullptr;
}

// Whatever box held before is discarded. Entities that answer false are skipped, so they add no
// stray default box to the union.
bool CEntityList::GetExtents(CDrawBox& box) const {
    box = CDrawBox();
    bool any = false;
    for (const CDrawEntity* entity : *this) {
        CDrawBox entityBox;
        if (!entity->GetExtents(entityBox)) continue;
        box.Grow(entityBox);
        any = true;
    }
    return any;
}

// Selection is neither order, contents nor position, so the revisions stay and caches over the
// list remain valid.
void CEntityList::SetSelectedAll(bool selected) {
    for (CDrawEntity* entity : *this) entity->SetSelected(selected);
}

void CEntityList::TranslateAll(const CDrawPoint& offset) {
    for (CDrawEntity* entity : *this) entity->Translate(offset);
    NoteChange();
}

void CEntityList::TranslateBackAll(const CDrawPoint& offset) {
    for (CDrawEntity* entity : *this) entity->TranslateBack(offset);
    NoteChange();
}

void CEntityList::ScaleAll(const CScaleTransform& transform) {
    for (CDrawEntity* entity : *this) entity->Scale(transform);
    NoteChange();
}

void CEntityList::RotateAll(const CRotateTransform& transform) {
    for (CDrawEntity* entity : *this) entity->Rotate(transform);
    NoteChange();
}

// Walks the whole list, unlike Count, which is stored and includes erased entities.
int CEntityList::CountLive() const {
    return static_cast<int>(std::count_if(
        begin(), end(), [](const CDrawEntity* entity) { return !entity->IsErased(); }));
}

double CEntityList::Nearest(const CDrawPoint& p, CDrawPoint& nearest, CDrawEntity** which) const {
    double best = std::numeric_limits<double>::max();
    if (which) *which = nullptr;
    for (CDrawEntity* entity : *this) {
        CDrawPoint candidate;
        const double distance = entity->DistanceTo(p, candidate);
        // With distances 5, 3, 3 the third entity wins, the one drawn on top. An empty list
        // returns the largest double and leaves nearest untouched.
        if (distance <= best) {
            best = distance;
            nearest = candidate;
            if (which) *which = entity;
        }
    }
    return best;
}

// The step to the next node is taken after visit returns, so visit must not remove the node of the
// entity it was given. Entities it appends are visited too.
void CEntityList::ForEach(const std::function<int(CDrawEntity&)>& visit) const {
    for (CDrawEntity* entity : *this)
        if (visit(*entity) == 0) return;
}

int CEntityList::SumIntersect(const CDrawEntity& other, CPointList& out) const {
    int count = 0;
    for (const CDrawEntity* entity : *this) count += entity->Intersect(other, out);
    return count;
}

void CEntityList::AppendFrom(CEntityList& other) {
    for (CDrawEntity* entity : other) AddTail(entity);
    // Frees only other's old nodes; the entities now hang on new nodes here, so pointers to the
    // old nodes are no longer valid.
    other.RemoveAll();
}

// The nodes keep the memory they were made in. If that was another thread's pool, the pool that
// later frees them must have adopted it.
void CEntityList::SpliceFrom(CEntityList& other) {
    if (other.m_head == nullptr) return;
    // Null when this list was empty, as the prev of a head must be.
    other.m_head->prev = m_tail;
    (m_tail ? m_tail->next : m_head) = other.m_head;
    m_tail = other.m_tail;
    m_count += other.m_count;
    m_revision = NextRevision();
    // Without this, other's destructor would delete the entities that were just moved.
    other.m_head = other.m_tail = nullptr;
    other.m_count = 0;
    other.NoteChange();
}

void CEntityList::CopyFrom(const CEntityList& other) {
    DeleteAll();
    // An entity whose clone comes back null is left out, so the copy can be shorter than other.
    for (const CDrawEntity* entity : other)
        if (std::unique_ptr<CDrawEntity> clone = CloneEntity(*entity)) AddTail(std::move(clone));
}

namespace {

// The destination linetype of the same name; copied in when missing. Shared
// linetypes exist once per process and stand for themselves.
CLinetype* RemapLinetype(CLinetype* linetype, CLinetypeTable& linetypes) {
    if (linetype == nullptr || linetype->shared) return linetype;
    // The name alone decides: a destination record that differs in content is kept, and the entity
    // takes on its look.
    if (CLinetype* found = linetypes.Lookup(linetype->name)) return found;
    auto* copy = new CLinetype(*linetype);
    linetypes.Add(copy);
    return copy;
}

CLayer* RemapLayer(CLayer* layer, CNamedTable<CLayer>& layers, CLinetypeTable& linetypes) {
    if (layer == nullptr) return nullptr;
    if (CLayer* found = layers.Lookup(layer->name)) return found;
    auto* copy = new CLayer(*layer);
    // The plain copy still points at the source drawing's linetype, so that is remapped too. A
    // layer found by name keeps its own linetype.
    copy->linetype = RemapLinetype(layer->linetype, linetypes);
    layers.Add(copy);
    return copy;
}

// The destination style of the same name; copied in (with a hold on its font) when missing.
CTextStyle* RemapTextStyle(CTextStyle* style, CNamedTable<CTextStyle>& styles) {
    if (style == nullptr) return nullptr;
    if (CTextStyle* found = styles.Lookup(style->name)) return found;
    auto* copy = new CTextStyle(*style);
    styles.Add(copy);
    return copy;
}

// The table is const, so nothing can be added; a record without a namesake is returned as it came.
template <class T, class Table>
T* RebindByName(T* record, const Table& table) {
    if (record == nullptr) return nullptr;
    T* found = table.Lookup(record->name);
    return found ? found : record;
}

}  // namespace

void CEntityList::RemapTables(CNamedTable<CLayer>& layers, CLinetypeTable& linetypes,
                              CNamedTable<CTextStyle>& styles) {
    // The old records are read for their names and contents, so the source drawing's tables must
    // still exist while this runs.
    for (CDrawEntity* entity : *this) {
        entity->layer = RemapLayer(entity->layer, layers, linetypes);
        entity->linetype = RemapLinetype(entity->linetype, linetypes);
        if (CTextEntity* text = entity->AsText()) text->style = RemapTextStyle(text->style, styles);
        if (CInsertEntity* reference = entity->AsInsert())
            reference->children.RemapTables(layers, linetypes, styles);
    }
}

// Entities whose names are not found go on pointing at their old records, which must then outlive
// them.
void CEntityList::RebindTables(const CNamedTable<CLayer>& layers, const CLinetypeTable& linetypes,
                               const CNamedTable<CTextStyle>& styles) {
    for (CDrawEntity* entity : *this) {
        entity->layer = RebindByName(entity->layer, layers);
        entity->linetype = RebindByName(entity->linetype, linetypes);
        if (CTextEntity* text = entity->AsText()) text->style = RebindByName(text->style, styles);
        if (CInsertEntity* reference = entity->AsInsert())
            reference->children.RebindTables(layers, linetypes, styles);
    }
}
