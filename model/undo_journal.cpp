// The undo journal: recording, undo, redo, the limits and the discarding of steps.
#include "model/undo_journal.h"

#include <algorithm>
#include <utility>

#include "model/element_registry.h"
#include "model/entity_footprint.h"
#include "model/velmar_cad_doc.h"

size_t RecordFootprint(const CJournalRecord& record) {
    const size_t held = std::visit(
        [](const auto& change) -> size_t {
            using T = std::decay_t<decltype(change)>;
            if constexpr (std::is_same_v<T, CSettingsChanged>) {
                return sizeof(CDrawingSettings);
            } else if constexpr (std::is_same_v<T, CEntityErased>) {
                // The erased entity lives on for the journal alone.
                return EntityFootprint(*change.Entity());
            } else if constexpr (std::is_same_v<T, CEntityModified>) {
                return EntityFootprint(change.Kept());
            } else if constexpr (std::is_same_v<T, CTextStylesChanged>) {
                return change.StyleCount() * sizeof(CTextStyle);
            } else if constexpr (std::is_same_v<T, CLayerOrderKept>) {
                return change.LayerCount() * sizeof(CLayer*);
            } else if constexpr (std::is_same_v<T, CLayerRemoved>) {
                return sizeof(CLayer);
            } else if constexpr (std::is_same_v<T, CBlockRemoved>) {
                const CBlockDefinition* block = change.Owned();
                return block ? AddSaturating(sizeof(CBlockDefinition), ListFootprint(*block)) : 0;
            } else {
                return 0;
            }
        },
        record);
    return AddSaturating(sizeof(CJournalRecord), held);
}

CUndoJournal::~CUndoJournal() {
    Clear();
}

void CUndoJournal::SetLimits(size_t levels, size_t maxBytes) {
    m_levels = std::clamp<size_t>(levels, 1, kMaxLevels);
    m_maxBytes = maxBytes;
    Trim();
    // Outside a command nothing walks the drawing list.
    if (!m_open) DiscardRetired();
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
    if (m_done > 0 && m_done == m_steps.size() && !m_steps.back().records.empty())
        m_waitingForFirstRecord = false;
}

void CUndoJournal::StartRecording() {
    m_waitingForFirstRecord = false;
    DiscardRetired();
    m_retired.push_back(std::move(m_loose));
    m_loose.clear();
    // Newest first: a later step's records may name what an earlier one added.
    while (m_steps.size() > m_done) RetireNewest();
    m_steps.emplace_back();
    m_done = m_steps.size();
    Trim();
}

void CUndoJournal::RetireNewest() {
    m_bytes -= m_steps.back().bytes;
    m_retired.push_back(std::move(m_steps.back().records));
    m_steps.pop_back();
    m_done = std::min(m_done, m_steps.size());
}

void CUndoJournal::RetireOldest() {
    m_bytes -= m_steps.front().bytes;
    m_retired.push_back(std::move(m_steps.front().records));
    m_steps.pop_front();
    if (m_done > 0) --m_done;
}

void CUndoJournal::Trim() {
    // The kept steps stay one run about the drawing as it is: the oldest done steps go first,
    // then, once none is left, the redo steps farthest ahead. Dropping the next redo step
    // would leave later ones to redo onto a drawing they were not recorded on.
    while (m_steps.size() > m_levels || (m_steps.size() > 1 && m_bytes > m_maxBytes)) {
        if (m_done > 0)
            RetireOldest();
        else
            RetireNewest();
    }
}

void CUndoJournal::DiscardRetired() {
    for (std::vector<CJournalRecord>& step : m_retired) Discard(step);
    m_retired.clear();
}

void CUndoJournal::RecordChange(CJournalRecord record) {
    if (m_waitingForFirstRecord) StartRecording();
    if (m_steps.empty()) {
        // A change outside any command's step: kept, so what it took out lives on, but no
        // step to undo; the next step discards it.
        m_loose.push_back(std::move(record));
        return;
    }
    const size_t size = RecordFootprint(record);
    CStep& step = m_steps.back();
    step.records.push_back(std::move(record));
    step.bytes = AddSaturating(step.bytes, size);
    m_bytes = AddSaturating(m_bytes, size);
    if (m_bytes > m_maxBytes) Trim();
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
    if (m_done == 0) return false;
    --m_done;
    std::vector<CJournalRecord>& records = m_steps[m_done].records;
    for (auto record = records.rbegin(); record != records.rend(); ++record)
        std::visit([this](auto& change) { change.Undo(m_document); }, *record);
    m_document.SetDrawingModified(true);
    m_document.InvalidateView();
    return true;
}

bool CUndoJournal::Redo() {
    if (m_done == m_steps.size()) return false;
    for (CJournalRecord& record : m_steps[m_done].records)
        std::visit([this](auto& change) { change.Redo(m_document); }, record);
    ++m_done;
    m_document.SetDrawingModified(true);
    m_document.InvalidateView();
    return true;
}

const std::vector<CJournalRecord>& CUndoJournal::step() const {
    if (m_done > 0) return m_steps[m_done - 1].records;
    return m_steps.empty() ? m_loose : m_steps.front().records;
}

void CUndoJournal::Clear() {
    DiscardRetired();
    while (!m_steps.empty()) RetireNewest();
    m_retired.push_back(std::move(m_loose));
    m_loose.clear();
    DiscardRetired();
    m_done = 0;
    m_bytes = 0;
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
