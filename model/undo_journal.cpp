// The undo journal: recording, undo, redo and the discarding of a step.
#include "model/undo_journal.h"

#include <memory>
#include <utility>

#include "model/document_view.h"
#include "model/draw_order_placeholder.h"
#include "model/element_registry.h"
#include "model/velmar_cad_doc.h"
#include "resources/command_ids.h"

namespace {

// The text styles as they were before a change, and the styles the change added
// while they are out of the table (after undo).
struct CTextStyleSnapshot {
    std::vector<std::pair<CTextStyle*, std::unique_ptr<CTextStyle>>> copies;
    std::vector<CTextStyle*> added;
};

template <class T>
T* As(void* pointer) {
    return static_cast<T*>(pointer);
}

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

}  // namespace

CUndoJournal::~CUndoJournal() {
    DiscardRetired();
    Discard(m_step, StepIsApplied());
}

void CUndoJournal::BeginUndoStep() {
    // A step that was never ended has nothing left to wait for.
    DiscardRetired();
    m_open = true;
    m_waitingForFirstRecord = true;
}

void CUndoJournal::EndUndoStep() {
    m_open = false;
    m_waitingForFirstRecord = false;
    DiscardRetired();
}

void CUndoJournal::StartRecording() {
    m_waitingForFirstRecord = false;
    DiscardRetired();
    m_retiredAsDone = StepIsApplied();
    m_retired = std::move(m_step);
    m_step.clear();
    m_done = 1;
    m_available = 1;
}

void CUndoJournal::DiscardRetired() {
    Discard(m_retired, m_retiredAsDone);
}

void CUndoJournal::RecordChange(JournalKind kind, void* object, void* auxiliary) {
    CVelmarCADDoc& doc = m_document;
    switch (kind) {
        case JournalKind::SettingsChanged:
            object = new CDrawingSettings(doc.Settings());
            break;
        case JournalKind::EntityModified: {
            std::unique_ptr<CDrawEntity> copy = CloneEntity(*As<CDrawEntity>(object));
            if (!copy) return;
            copy->SetSelected(false);
            object = copy.release();
            break;
        }
        case JournalKind::TextStylesChanged: {
            auto* snapshot = new CTextStyleSnapshot;
            for (const auto& entry : doc.TextStyles())
                snapshot->copies.emplace_back(entry.record,
                                              std::make_unique<CTextStyle>(*entry.record));
            object = snapshot;
            auxiliary = doc.Settings().textStyle;
            break;
        }
        case JournalKind::LayerChanged:
            auxiliary = new CLayer(*As<CLayer>(object));
            break;
        case JournalKind::CurrentLayerChanged:
            object = doc.Settings().layer;
            break;
        default:
            break;
    }
    if (m_waitingForFirstRecord) StartRecording();
    m_step.push_back(CJournalRecord{kind, object, auxiliary});
}

void CUndoJournal::RecordEntity(JournalKind kind, CDrawEntity* entity) {
    if (CEntityNode* node = m_document.Entities().Find(entity)) RecordNode(kind, node);
}

void CUndoJournal::RecordNode(JournalKind kind, CEntityNode* node) {
    RecordChange(kind, node->entity, node);
}

void CUndoJournal::RecordList(JournalKind kind, const CEntityList& list) {
    for (CDrawEntity* entity : list) RecordEntity(kind, entity);
}

bool CUndoJournal::Undo() {
    if (m_done != 1) return false;
    m_done = 0;
    for (auto record = m_step.rbegin(); record != m_step.rend(); ++record) Apply(*record, true);
    m_document.SetDrawingModified(true);
    m_document.InvalidateView();
    return true;
}

bool CUndoJournal::Redo() {
    if (m_available == m_done) return false;
    for (CJournalRecord& record : m_step) Apply(record, false);
    m_done = 1;
    m_document.SetDrawingModified(true);
    m_document.InvalidateView();
    return true;
}

void CUndoJournal::Clear() {
    DiscardRetired();
    Discard(m_step, StepIsApplied());
    m_done = 0;
    m_available = 0;
    // An open step records into the cleared journal from its next change on.
    m_waitingForFirstRecord = m_open;
}

void CUndoJournal::Apply(CJournalRecord& record, bool undo) {
    CVelmarCADDoc& doc = m_document;
    switch (record.kind) {
        case JournalKind::SettingsChanged: {
            std::swap(doc.Settings(), *As<CDrawingSettings>(record.object));
            const CDrawingSettings& settings = doc.Settings();
            if (IDocumentView* view = doc.GetView()) {
                view->SetCommandButton(ID_VIEW_GRID, settings.gridOn);
                view->SetCommandButton(ID_SNAP_GRID, settings.snapOn);
                view->SetCommandButton(ID_SNAP_OBJECT, settings.objectSnapOn);
                view->SetCommandButton(ID_SNAP_INTERSECTION, settings.intersectionSnapOn);
            }
            break;
        }
        case JournalKind::EntityErased:
        case JournalKind::EntityAdded: {
            // Undoing an erase and redoing an add bring the entity back.
            const bool erase = undo == (record.kind == JournalKind::EntityAdded);
            auto* entity = As<CDrawEntity>(record.object);
            if (erase) doc.Deselect(entity);
            entity->SetErased(erase);
            break;
        }
        case JournalKind::EntityModified: {
            auto* node = As<CEntityNode>(record.auxiliary);
            // The entity leaving the drawing must not stay selected.
            doc.Deselect(node->entity);
            CDrawEntity* current = node->entity;
            node->entity = As<CDrawEntity>(record.object);
            record.object = current;
            break;
        }
        case JournalKind::DrawOrderChanged: {
            // The same exchange serves both directions: the entity goes to the node the
            // record names, the placeholder to the node the placeholder names.
            auto* placeholder = As<CDrawOrderPlaceholder>(record.object);
            auto* entityNode = As<CEntityNode>(record.auxiliary);
            entityNode->entity = placeholder->entity;
            placeholder->node->entity = placeholder;
            record.auxiliary = placeholder->node;
            placeholder->node = entityNode;
            break;
        }
        case JournalKind::TextStylesChanged: {
            auto* snapshot = As<CTextStyleSnapshot>(record.object);
            CNamedTable<CTextStyle>& styles = doc.TextStyles();
            if (undo) {
                for (const auto& entry : styles) {
                    CTextStyle* style = entry.record;
                    bool before = false;
                    for (const auto& [original, copy] : snapshot->copies)
                        before = before || original == style;
                    if (!before) snapshot->added.push_back(style);
                }
                for (CTextStyle* style : snapshot->added) styles.Remove(style, false);
            } else {
                for (CTextStyle* style : snapshot->added) styles.Add(style);
                snapshot->added.clear();
            }
            for (auto& [original, copy] : snapshot->copies)
                ExchangeRecord(*original, *copy, styles);
            record.auxiliary =
                std::exchange(doc.Settings().textStyle, As<CTextStyle>(record.auxiliary));
            break;
        }
        case JournalKind::LayerChanged:
            ExchangeRecord(*As<CLayer>(record.object), *As<CLayer>(record.auxiliary), doc.Layers());
            break;
        case JournalKind::LayerAdded:
        case JournalKind::LayerRemoved: {
            const bool remove = undo == (record.kind == JournalKind::LayerAdded);
            auto* layer = As<CLayer>(record.object);
            if (remove)
                doc.Layers().Remove(layer, false);
            else
                doc.Layers().Add(layer);
            break;
        }
        case JournalKind::TextStyleAdded:
            if (undo)
                doc.TextStyles().Remove(As<CTextStyle>(record.object), false);
            else
                doc.TextStyles().Add(As<CTextStyle>(record.object));
            break;
        case JournalKind::LinetypeAdded:
            if (undo)
                doc.Linetypes().Remove(As<CLinetype>(record.object), false);
            else
                doc.Linetypes().Add(As<CLinetype>(record.object));
            break;
        case JournalKind::CurrentLayerChanged:
            record.object = std::exchange(doc.Settings().layer, As<CLayer>(record.object));
            break;
        case JournalKind::BlockAdded:
        case JournalKind::BlockRemoved: {
            const bool remove = undo == (record.kind == JournalKind::BlockAdded);
            auto* block = As<CBlockDefinition>(record.object);
            if (remove) {
                doc.RemoveBlockObject(block, false);
            } else {
                doc.AddBlock(block);
                ExpandInserts(doc.Entities(), doc.Blocks());
            }
            break;
        }
        case JournalKind::Empty:
            break;
    }
}

void CUndoJournal::Discard(std::vector<CJournalRecord>& step, bool asDone) {
    for (CJournalRecord& record : step) DiscardRecord(record, asDone);
    step.clear();
}

void CUndoJournal::DiscardRecord(CJournalRecord& record, bool asDone) {
    CVelmarCADDoc& doc = m_document;
    switch (record.kind) {
        case JournalKind::SettingsChanged:
            delete As<CDrawingSettings>(record.object);
            break;
        case JournalKind::EntityErased:
        case JournalKind::EntityAdded: {
            // A step's removals become final: erased entities of a done erase, or of
            // an undone add, leave the drawing for good.
            const bool gone = asDone == (record.kind == JournalKind::EntityErased);
            auto* entity = As<CDrawEntity>(record.object);
            if (gone && entity->IsErased()) doc.DestroyEntity(As<CEntityNode>(record.auxiliary));
            break;
        }
        case JournalKind::EntityModified:
            delete As<CDrawEntity>(record.object);
            break;
        case JournalKind::TextStylesChanged: {
            auto* snapshot = As<CTextStyleSnapshot>(record.object);
            for (CTextStyle* style : snapshot->added) delete style;
            delete snapshot;
            break;
        }
        case JournalKind::LayerChanged:
            delete As<CLayer>(record.auxiliary);
            break;
        case JournalKind::LayerAdded:
            if (!asDone) delete As<CLayer>(record.object);
            break;
        case JournalKind::LayerRemoved:
            if (asDone) delete As<CLayer>(record.object);
            break;
        case JournalKind::TextStyleAdded:
            if (!asDone) delete As<CTextStyle>(record.object);
            break;
        case JournalKind::LinetypeAdded:
            if (!asDone) delete As<CLinetype>(record.object);
            break;
        case JournalKind::BlockAdded:
            if (!asDone) delete As<CBlockDefinition>(record.object);
            break;
        case JournalKind::BlockRemoved:
            if (asDone) delete As<CBlockDefinition>(record.object);
            break;
        case JournalKind::DrawOrderChanged:
        case JournalKind::CurrentLayerChanged:
        case JournalKind::Empty:
            break;
    }
}
