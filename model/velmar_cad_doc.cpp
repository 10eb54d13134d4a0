// The drawing document: new drawings, clearing, and the operations commands use.
#include "model/velmar_cad_doc.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

#include "model/document_view.h"
#include "model/draw_order_placeholder.h"
#include "model/element_registry.h"
#include "model/shared_linetypes.h"
#include "platform/utf16.h"

CVelmarCADDoc::CVelmarCADDoc() : m_journal(*this) {}

CVelmarCADDoc::~CVelmarCADDoc() {
    // The virtual call resolves to this class's own version here, and the members it clears are
    // still alive, because they are destroyed only after this body ends.
    DeleteContents();
}

bool CVelmarCADDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument()) return false;
    AddNewDrawingRecords();
    DiscardBackBuffer();
    return true;
}

// Settings and tables share the same layer and text style objects: the settings merely point at
// records held in the tables. The three linetypes go in by address, not as copies.
void CVelmarCADDoc::AddNewDrawingRecords() {
    CSharedLinetypes& shared = SharedLinetypes();
    auto* layer0 = new CLayer(u"0", 0, &shared.continuous, 7, 0.0);
    m_settings.layer = layer0;
    m_layers.Add(layer0);
    m_linetypes.Add(&shared.continuous);
    m_linetypes.Add(&shared.byBlock);
    m_linetypes.Add(&shared.byLayer);
    auto* standard = new CTextStyle(u"STANDARD", u"TXT", 0.0, 1.0, 0.0, 0, 0);
    m_settings.textStyle = standard;
    m_textStyles.Add(standard);
}

// The order matters because of raw pointers. Journal records refer to nodes and entities, and the
// borrowed selection clears flags inside entities, so both are emptied before the entities are
// deleted. The settings point at a layer and a text style, so they are reset before the tables are
// emptied.
void CVelmarCADDoc::DeleteContents() {
    m_journal.Clear();
    m_selection.SetSelectedAll(false);
    m_selection.RemoveAll();
    m_entities.DeleteAll();
    m_settings = CDrawingSettings();
    ResetTables();
}

void CVelmarCADDoc::ResetTables() {
    m_layers.DeleteAll();
    m_linetypes.DeleteAll();
    m_textStyles.DeleteAll();
    m_blocks.DeleteAll();
}

void CVelmarCADDoc::SetDrawingModified(bool modified) {
    SetModifiedFlag(modified);
    if (!modified) return;
    // Commands mark the drawing after changing entities in place, and undo and redo after
    // exchanging them in their nodes: caches over the list hear of it here.
    m_entities.NoteChange();
    DiscardBackBuffer();
}

void CVelmarCADDoc::DiscardBackBuffer() {
    if (m_view) m_view->DiscardBackBuffer();
}

void CVelmarCADDoc::InvalidateView() {
    if (m_view) m_view->InvalidateView();
}

CEntityNode* CVelmarCADDoc::Add(CDrawEntity* entity) {
    CEntityNode* node = m_entities.AddTail(entity);
    m_journal.RecordNode(EntityChange::Added, node);
    // Not SetDrawingModified: the append has moved the list's revision but not its edit
    // revision, so the snap index adds the entity rather than making itself again, and the
    // view may draw it on top of its picture.
    SetModifiedFlag(true);
    if (m_view) m_view->EntityAppended();
    return node;
}

void CVelmarCADDoc::Erase(CDrawEntity* entity, bool undoable) {
    if (undoable) {
        m_journal.RecordEntity(EntityChange::Erased, entity);
        entity->SetErased(true);
    } else if (CEntityNode* node = m_entities.Find(entity)) {
        DestroyEntity(node);
    }
}

void CVelmarCADDoc::EraseNode(CEntityNode* node, bool undoable) {
    if (undoable) {
        m_journal.RecordNode(EntityChange::Erased, node);
        node->entity->SetErased(true);
    } else {
        DestroyEntity(node);
    }
}

void CVelmarCADDoc::EraseSelected(bool undoable) {
    for (CEntityNode* node = m_entities.Head(); node != nullptr;) {
        CEntityNode* next = node->next;  // erasing at once frees the node
        if (node->entity->IsSelected()) {
            // Cleared first, so that an entity kept for undo does not stay flagged as selected
            // after the set is emptied below.
            node->entity->SetSelected(false);
            EraseNode(node, undoable);
        }
        node = next;
    }
    m_selection.RemoveAll();
}

void CVelmarCADDoc::Modify(CDrawEntity* entity) {
    m_journal.RecordEntity(EntityChange::Modified, entity);
    m_entities.NoteChange();
}

void CVelmarCADDoc::BringToFront() {
    MoveSelected(true);
}

void CVelmarCADDoc::SendToBack() {
    MoveSelected(false);
}

void CVelmarCADDoc::MoveSelected(bool toFront) {
    // Only the nodes present at the start are examined; sending to back leaves out the node
    // that was the head. Sending to back takes them from the tail and bringing to front from
    // the head, so that the moved entities keep their relative order at either end.
    std::vector<CEntityNode*> walk;
    CEntityNode* const stop = toFront ? nullptr : m_entities.Head();
    for (CEntityNode* node = m_entities.Tail(); node != stop; node = node->prev)
        walk.push_back(node);
    if (toFront) std::reverse(walk.begin(), walk.end());
    for (CEntityNode* oldNode : walk) {
        CDrawEntity* entity = oldNode->entity;
        if (!entity->IsSelected()) continue;
        CEntityNode* newNode = toFront ? m_entities.AddTail(entity) : m_entities.AddHead(entity);
        auto* placeholder = new CDrawOrderPlaceholder(entity, newNode);
        oldNode->entity = placeholder;
        m_journal.RecordChange(CDrawOrderChanged(placeholder, oldNode));
    }
    DeselectAll();
    SetDrawingModified(true);
    InvalidateView();
}

void CVelmarCADDoc::Select(CDrawEntity* entity) {
    // The set holds one node per entity: Deselect removes a single node, so a duplicate would stay
    // behind.
    if (m_selection.Find(entity) == nullptr) m_selection.AddTail(entity);
    entity->SetSelected(true);
}

void CVelmarCADDoc::SelectEach(std::span<CDrawEntity* const> entities) {
    std::unordered_set<const CDrawEntity*> selected(m_selection.begin(), m_selection.end());
    for (CDrawEntity* entity : entities) {
        if (selected.insert(entity).second) m_selection.AddTail(entity);
        entity->SetSelected(true);
    }
}

void CVelmarCADDoc::Deselect(CDrawEntity* entity) {
    CEntityNode* node = m_selection.Find(entity);
    if (node == nullptr) return;
    entity->SetSelected(false);
    m_selection.RemoveNode(node);
    DiscardBackBuffer();
}

void CVelmarCADDoc::DeselectAll() {
    const bool hadSelection = !m_selection.IsEmpty();
    m_selection.SetSelectedAll(false);
    m_selection.RemoveAll();
    if (hadSelection) DiscardBackBuffer();
}

// The entity pointer is taken before RemoveNode ends the node, and the selection is searched while
// the entity still exists, so the set keeps no dangling pointer.
void CVelmarCADDoc::DestroyEntity(CEntityNode* node) {
    CDrawEntity* entity = node->entity;
    if (CEntityNode* selected = m_selection.Find(entity)) m_selection.RemoveNode(selected);
    m_entities.RemoveNode(node);
    delete entity;
}

namespace {

bool UsesLayer(const CEntityList& list, const CLayer* layer);

// A block reference (not a polyline) with a live entity on the layer among its children,
// at any depth.
bool ReferenceUsesLayer(const CDrawEntity& entity, const CLayer* layer) {
    const CInsertEntity* reference = entity.AsInsert();
    return reference && reference->IsBlockReference() && UsesLayer(reference->children, layer);
}

// True when the list holds, at any depth of references, a live entity on the layer.
bool UsesLayer(const CEntityList& list, const CLayer* layer) {
    for (const CDrawEntity* entity : list) {
        if (entity->IsErased()) continue;
        // The two functions call each other, one level of children per round, so a reference on
        // layer "0" counts as a user of the layer when a child of its child lies there.
        if (entity->layer == layer || ReferenceUsesLayer(*entity, layer)) return true;
    }
    return false;
}

}  // namespace

void CVelmarCADDoc::DeleteLayer(CLayer* layer) {
    if (layer == nullptr || m_layers.Lookup(layer->name) != layer) return;
    for (CEntityNode* node = m_entities.Head(); node != nullptr; node = node->next) {
        // Entities erased already are recorded once, by the change that erased them.
        const CDrawEntity& entity = *node->entity;
        if (!entity.IsErased() && (entity.layer == layer || ReferenceUsesLayer(entity, layer)))
            EraseNode(node, true);
    }
    std::vector<CBlockDefinition*> usingBlocks;
    for (const auto& entry : m_blocks)
        if (UsesLayer(*entry.record, layer)) usingBlocks.push_back(entry.record);
    for (CBlockDefinition* block : usingBlocks) {
        m_blocks.Remove(block, false);
        m_journal.RecordChange(CBlockRemoved(block));
    }
    m_layers.Remove(layer, false);
    m_journal.RecordChange(CLayerRemoved(layer));
}

CBlockDefinition* CVelmarCADDoc::FindBlock(std::u16string_view name) const {
    return m_blocks.Lookup(name);
}

CBlockDefinition* CVelmarCADDoc::CreateBlock(const std::u16string& name,
                                             const CEntityList& entities,
                                             const CDrawPoint& referenceCorner,
                                             const CDrawPoint& basePoint,
                                             const CDrawSize& sourceSize) {
    auto* block = new CBlockDefinition(name);
    block->CopyFrom(entities);
    block->referenceCorner = referenceCorner;
    block->basePoint = basePoint;
    block->sourceSize = sourceSize;
    m_blocks.Add(block);
    return block;
}

void CVelmarCADDoc::AddBlock(CBlockDefinition* block) {
    m_blocks.Add(block);
}

void CVelmarCADDoc::RemoveBlock(std::u16string_view name, bool destroy) {
    m_blocks.RemoveByName(name, destroy);
}

void CVelmarCADDoc::RemoveBlockObject(CBlockDefinition* block, bool destroy) {
    m_blocks.Remove(block, destroy);
}

// With prefix "B", counter 3 and "B3" taken, the result is "B4" and counter ends at 5. Counter
// moves on even if the caller never adds the block, so the next call with it tries "B5".
std::u16string CVelmarCADDoc::UniqueBlockName(const std::u16string& prefix, int& counter) const {
    for (;;) {
        std::u16string name = FormatString(u"%s%d", {prefix, static_cast<long long>(counter)});
        ++counter;
        if (FindBlock(name) == nullptr) return name;
    }
}
