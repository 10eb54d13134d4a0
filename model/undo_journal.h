// The one-step undo journal: the changes of the last command, so that it can be
// undone once and redone. Objects that a change took out of the drawing live on in
// the records (journal_records.h) until the step is discarded.
#pragma once

#include <cstdint>
#include <vector>

#include "model/journal_records.h"

class CDrawEntity;
class CEntityList;
struct CEntityNode;
class CVelmarCADDoc;

// What an entity record says happened to the entity.
enum class EntityChange { Added, Erased, Modified };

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
    // Opens the step just ended again, so that what follows joins it (a dialog that a command
    // posted for after itself). When that step was undone, or recorded nothing, this is
    // BeginUndoStep.
    void ContinueUndoStep();
    // Appends a record of a change already made (a modification: about to be made).
    void RecordChange(CJournalRecord record);
    // Records the entity with its node in the drawing; nothing when it is not there. For a
    // modification the journal keeps an unselected copy of the entity as it is now.
    void RecordEntity(EntityChange change, CDrawEntity* entity);
    void RecordNode(EntityChange change, CEntityNode* node);
    void RecordList(EntityChange change, const CEntityList& list);

    // While an open step has recorded nothing these answer for the previous step.
    bool CanUndo() const { return m_done == 1 && !m_step.empty(); }
    bool CanRedo() const { return m_done < m_available; }
    // Undo and redo return false when there was nothing to do.
    bool Undo();
    bool Redo();
    // Discards the step and zeroes both counters.
    void Clear();

    uint16_t done() const { return m_done; }
    uint16_t available() const { return m_available; }
    // The step Undo and Redo act on: the previous one while an open step has no record yet.
    const std::vector<CJournalRecord>& step() const { return m_step; }

private:
    // The open step's first record: the previous step goes and the new one can be undone.
    void StartRecording();
    // Deletes what a step taken out of the journal still owns.
    void DiscardRetired();
    // Ends what the step's records alone still keep (entities they left erased) and deletes
    // the records with what they own.
    void Discard(std::vector<CJournalRecord>& step);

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
};
