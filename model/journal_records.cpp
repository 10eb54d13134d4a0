// The undo and redo of each kind of journal record.
#include "model/journal_records.h"

#include "model/document_view.h"
#include "model/draw_order_placeholder.h"
#include "model/insert_entity.h"
#include "model/velmar_cad_doc.h"

namespace {

// Exchanges the contents of a table record and its copy. A record whose name changes
// is entered again under the new name, so that lookups by name keep finding it.
template <class T, class Table>
void ExchangeRecord(T& record, T& copy, Table& table) {
    const std::u16string oldName = record.name;
    T previous(record);
    record = copy;
    copy = previous;
    if (record.name != oldName && table.Lookup(oldName) == &record) {
        table.RemoveByName(oldName, false);
        table.Add(&record);
    }
}

// Where each kind of table record lives in the document, and how it goes in and out. Leave
// says whether the record, once out of its table, is the journal record's to delete.
void Enter(CVelmarCADDoc& doc, CLayer* layer) {
    doc.Layers().Add(layer);
}
bool Leave(CVelmarCADDoc& doc, CLayer* layer) {
    doc.Layers().Remove(layer, false);
    return true;
}
void Enter(CVelmarCADDoc& doc, CTextStyle* style) {
    doc.TextStyles().Add(style);
}
bool Leave(CVelmarCADDoc& doc, CTextStyle* style) {
    doc.TextStyles().Remove(style, false);
    return true;
}
void Enter(CVelmarCADDoc& doc, CLinetype* linetype) {
    doc.Linetypes().Add(linetype);
}
// A shared linetype belongs to no drawing, in its table or out of it.
bool Leave(CVelmarCADDoc& doc, CLinetype* linetype) {
    doc.Linetypes().Remove(linetype, false);
    return CLinetypeTable::OwnsRecord(*linetype);
}
// A block back in the table fills the references to it again. References that showed a block
// of its name in the meantime (one reloaded, whose reload is undone) show it again too, in the
// drawing and inside the other blocks.
void Enter(CVelmarCADDoc& doc, CBlockDefinition* block) {
    doc.AddBlock(block);
    ExpandInserts(doc.Entities(), doc.Blocks());
    RefreshInserts(doc.Entities(), *block);
    for (const auto& entry : doc.Blocks()) {
        if (entry.record != block) RefreshInserts(*entry.record, *block);
    }
}
bool Leave(CVelmarCADDoc& doc, CBlockDefinition* block) {
    doc.RemoveBlockObject(block, false);
    return true;
}

}  // namespace

CSettingsChanged::CSettingsChanged(const CDrawingSettings& before)
    : m_kept(std::make_unique<CDrawingSettings>(before)) {}

void CSettingsChanged::Undo(CVelmarCADDoc& doc) {
    std::swap(doc.Settings(), *m_kept);
    if (IDocumentView* view = doc.GetView()) view->OnSettingsChanged();
}

// Through the node: a later step's modification, undone, leaves another object of the same
// entity in it.
template <bool kAdded>
void CEntityPresenceChange<kAdded>::Show(CVelmarCADDoc& doc, bool shown) {
    CDrawEntity* entity = m_node->entity;
    if (!shown) doc.Deselect(entity);
    entity->SetErased(!shown);
}

template <bool kAdded>
void CEntityPresenceChange<kAdded>::DestroyIfErased(CVelmarCADDoc& doc) {
    if (m_node->entity->IsErased()) doc.DestroyEntity(m_node);
}

template class CEntityPresenceChange<true>;
template class CEntityPresenceChange<false>;

void CEntityModified::Undo(CVelmarCADDoc& doc) {
    // The entity leaving the drawing must not stay selected.
    doc.Deselect(m_node->entity);
    CDrawEntity* current = m_node->entity;
    m_node->entity = m_kept.release();
    m_kept.reset(current);
}

void CDrawOrderChanged::Undo(CVelmarCADDoc&) {
    // The entity goes to the node the record names, the placeholder to the node the
    // placeholder names; then each names the node the other left.
    // The entity is taken from its node, not from the placeholder: an undone modification of
    // a later step may have put another object of it there.
    CDrawEntity* moved = m_placeholder->node->entity;
    m_entityNode->entity = moved;
    m_placeholder->entity = moved;
    m_placeholder->node->entity = m_placeholder;
    m_entityNode = std::exchange(m_placeholder->node, m_entityNode);
}

CTextStylesChanged::CTextStylesChanged(CVelmarCADDoc& doc)
    : m_currentStyle(doc.Settings().textStyle) {
    for (const auto& entry : doc.TextStyles())
        m_copies.emplace_back(entry.record, std::make_unique<CTextStyle>(*entry.record));
}

void CTextStylesChanged::Undo(CVelmarCADDoc& doc) {
    CNamedTable<CTextStyle>& styles = doc.TextStyles();
    std::vector<CTextStyle*> added;
    for (const auto& entry : styles) {
        bool before = false;
        for (const auto& [original, copy] : m_copies) before = before || original == entry.record;
        if (!before) added.push_back(entry.record);
    }
    for (CTextStyle* style : added) {
        styles.Remove(style, false);
        m_added.emplace_back(style);
    }
    Exchange(doc);
}

void CTextStylesChanged::Redo(CVelmarCADDoc& doc) {
    for (std::unique_ptr<CTextStyle>& style : m_added) doc.TextStyles().Add(style.release());
    m_added.clear();
    Exchange(doc);
}

void CTextStylesChanged::Exchange(CVelmarCADDoc& doc) {
    for (auto& [original, copy] : m_copies) ExchangeRecord(*original, *copy, doc.TextStyles());
    m_currentStyle = std::exchange(doc.Settings().textStyle, m_currentStyle);
}

void CLayerChanged::Undo(CVelmarCADDoc& doc) {
    ExchangeRecord(*m_layer, m_kept, doc.Layers());
}

void CCurrentLayerChanged::Undo(CVelmarCADDoc& doc) {
    m_layer = std::exchange(doc.Settings().layer, m_layer);
}

CLayerOrderKept::CLayerOrderKept(const CNamedTable<CLayer>& table, When when) : m_when(when) {
    m_order.reserve(table.Count());
    table.ForEach([this](CLayer* layer) { m_order.push_back(layer); });
}

void CLayerOrderKept::Restore(CVelmarCADDoc& doc) const {
    CNamedTable<CLayer>& table = doc.Layers();
    std::vector<CLayer*> present;
    present.reserve(table.Count());
    table.ForEach([&present](CLayer* layer) { present.push_back(layer); });
    for (CLayer* layer : present) table.Remove(layer, false);
    for (CLayer* layer : m_order) table.AddAtTail(layer);
}

template <class T, bool kAdded>
void CTableEntryChange<T, kAdded>::TakeOut(CVelmarCADDoc& doc) {
    if (Leave(doc, m_record)) m_owned.reset(m_record);
}

template <class T, bool kAdded>
void CTableEntryChange<T, kAdded>::PutBack(CVelmarCADDoc& doc) {
    m_owned.release();
    Enter(doc, m_record);
}

template class CTableEntryChange<CLayer, true>;
template class CTableEntryChange<CLayer, false>;
template class CTableEntryChange<CTextStyle, true>;
template class CTableEntryChange<CLinetype, true>;
template class CTableEntryChange<CBlockDefinition, true>;
template class CTableEntryChange<CBlockDefinition, false>;
