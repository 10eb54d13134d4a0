// The one-step undo journal: the changes of the last command, so that it can be
// undone once and redone. Objects that a change took out of the drawing live on in
// the records until the step is discarded.
#pragma once

#include <cstdint>
#include <vector>

class CDrawEntity;
class CEntityList;
struct CEntityNode;
class CVelmarCADDoc;

enum class JournalKind : int32_t {
    SettingsChanged = 1,
    EntityErased = 2,
    EntityAdded = 3,
    EntityModified = 4,
    DrawOrderChanged = 5,
    TextStylesChanged = 6,
    LayerChanged = 7,
    LayerAdded = 8,
    TextStyleAdded = 9,
    LinetypeAdded = 10,
    CurrentLayerChanged = 11,
    LayerRemoved = 12,
    BlockAdded = 13,
    BlockRemoved = 14,
    Empty = 15,
};

// One change. What object and auxiliary point to depends on the kind.
struct CJournalRecord {
    JournalKind kind = JournalKind::Empty;
    void* object = nullptr;
    void* auxiliary = nullptr;
};

class CUndoJournal {
public:
    explicit CUndoJournal(CVelmarCADDoc& document) : m_document(document) {}
    ~CUndoJournal();
    CUndoJournal(const CUndoJournal&) = delete;
    CUndoJournal& operator=(const CUndoJournal&) = delete;

    // A command's step. Until its first record the previous step stays as it was, so a command
    // that changes nothing leaves Undo and Redo alone; the first record discards it.
    void BeginUndoStep();
    void EndUndoStep();
    // Appends a record. For SettingsChanged, EntityModified, TextStylesChanged,
    // LayerChanged and CurrentLayerChanged the journal takes the copy of the old state
    // itself; the other kinds store what they are given.
    void RecordChange(JournalKind kind, void* object = nullptr, void* auxiliary = nullptr);
    // Records the entity with its node in the drawing; nothing when it is not there.
    void RecordEntity(JournalKind kind, CDrawEntity* entity);
    void RecordNode(JournalKind kind, CEntityNode* node);
    void RecordList(JournalKind kind, const CEntityList& list);

    // While an open step has recorded nothing these answer for the previous step.
    bool CanUndo() const { return m_done == 1 && !m_step.empty(); }
    bool CanRedo() const { return m_done < m_available; }
    // Undo and redo return false when there was nothing to do.
    bool Undo();
    bool Redo();
    // Discards the step (as done unless it can be redone) and zeroes both counters.
    void Clear();

    uint16_t done() const { return m_done; }
    uint16_t available() const { return m_available; }
    // The step Undo and Redo act on: the previous one while an open step has no record yet.
    const std::vector<CJournalRecord>& step() const { return m_step; }

private:
    // The step's changes are in the drawing: it can be undone, or its records were made
    // outside any step (they were never undone either). Only a step that can be redone is not.
    bool StepIsApplied() const { return m_done == m_available; }
    // The open step's first record: the previous step goes and the new one can be undone.
    void StartRecording();
    // Deletes what a step taken out of the journal still owns.
    void DiscardRetired();
    void Discard(std::vector<CJournalRecord>& step, bool asDone);
    void DiscardRecord(CJournalRecord& record, bool asDone);
    void Apply(CJournalRecord& record, bool undo);

    CVelmarCADDoc& m_document;
    std::vector<CJournalRecord> m_step;
    uint16_t m_done = 0;
    uint16_t m_available = 0;
    // Between BeginUndoStep and EndUndoStep.
    bool m_open = false;
    // The open step has recorded nothing yet: m_step is still the previous one.
    bool m_waitingForFirstRecord = false;
    // The previous step after the first record replaced it. What it deletes (erased entities
    // among them) waits for the end of the step: the command may be walking the drawing list.
    std::vector<CJournalRecord> m_retired;
    bool m_retiredAsDone = false;
};
