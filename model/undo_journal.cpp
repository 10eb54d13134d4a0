// The undo journal: recording, undo, redo and the discarding of a step.
#include "model/undo_journal.h"

#include <utility>

#include "model/element_registry.h"
#include "model/velmar_cad_doc.h"

CUndoJournal::~CUndoJournal() {
    DiscardRetired();
    Discard(m_step);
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

void CUndoJournal::ContinueUndoStep() {
    BeginUndoStep();
    if (m_done == 1 && !m_step.empty()) m_waitingForFirstRecord = false;
}

void CUndoJournal::StartRecording() {
    m_waitingForFirstRecord = false;
    DiscardRetired();
    m_retired = std::move(m_step);
    m_step.clear();
    m_done = 1;
    m_available = 1;
}

void CUndoJournal::DiscardRetired() {
    Discard(m_retired);
}

void CUndoJournal::RecordChange(CJournalRecord record) {
    if (m_waitingForFirstRecord) StartRecording();
    m_step.push_back(std::move(record));
}

void CUndoJournal::RecordEntity(EntityChange change, CDrawEntity* entity) {
    if (CEntityNode* node = m_document.Entities().Find(entity)) RecordNode(change, node);
}

void CUndoJournal::RecordNode(EntityChange change, CEntityNode* node) {
    switch (change) {
        case EntityChange::Added:
            RecordChange(CEntityAdded(node->entity, node));
            break;
        case EntityChange::Erased:
            RecordChange(CEntityErased(node->entity, node));
            break;
        case EntityChange::Modified: {
            std::unique_ptr<CDrawEntity> copy = CloneEntity(*node->entity);
            if (!copy) return;
            copy->SetSelected(false);
            RecordChange(CEntityModified(std::move(copy), node));
            break;
        }
    }
}

void CUndoJournal::RecordList(EntityChange change, const CEntityList& list) {
    for (CDrawEntity* entity : list) RecordEntity(change, entity);
}

bool CUndoJournal::Undo() {
    if (m_done != 1) return false;
    m_done = 0;
    for (auto record = m_step.rbegin(); record != m_step.rend(); ++record)
        std::visit([this](auto& change) { change.Undo(m_document); }, *record);
    m_document.SetDrawingModified(true);
    m_document.InvalidateView();
    return true;
}

bool CUndoJournal::Redo() {
    if (m_available == m_done) return false;
    for (CJournalRecord& record : m_step)
        std::visit([this](auto& change) { change.Redo(m_document); }, record);
    m_done = 1;
    m_document.SetDrawingModified(true);
    m_document.InvalidateView();
    return true;
}

void CUndoJournal::Clear() {
    DiscardRetired();
    Discard(m_step);
    m_done = 0;
    m_available = 0;
    // An open step records into the cleared journal from its next change on.
    m_waitingForFirstRecord = m_open;
}

void CUndoJournal::Discard(std::vector<CJournalRecord>& step) {
    for (CJournalRecord& record : step)
        std::visit(
            [this](auto& change) {
                if constexpr (requires { change.Discard(m_document); }) change.Discard(m_document);
            },
            record);
    step.clear();
}
