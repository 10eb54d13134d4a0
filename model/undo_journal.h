// The undo journal: the changes of the last commands, each command's one step, so that they
// can be undone one after another and redone. Objects that a change took out of the drawing
// live on in the records (journal_records.h) until their step is discarded. One level is the
// handheld's journal of the last command alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "model/journal_records.h"

class CDrawEntity;
class CEntityList;
struct CEntityNode;
class CVelmarCADDoc;

// What an entity record says happened to the entity.
enum class EntityChange { Added, Erased, Modified };

// The bytes a record holds: the record itself and what it keeps alive on the heap (copies of
// entities, settings, layers and styles; erased entities; removed blocks with their entities).
size_t RecordFootprint(const CJournalRecord& record);

class CUndoJournal {
public:
    // The document's journal keeps one step until its owner says otherwise: the application
    // gives it the profile's levels.
    static constexpr size_t kDefaultLevels = 1;
    static constexpr size_t kMaxLevels = 10000;
    static constexpr size_t kDefaultMaxBytes = size_t{256} << 20;

    explicit CUndoJournal(CVelmarCADDoc& document) : m_document(document) {}
    ~CUndoJournal();
    CUndoJournal(const CUndoJournal&) = delete;
    CUndoJournal& operator=(const CUndoJournal&) = delete;

    // How many steps are kept (1 to kMaxLevels) and how many bytes of records at most; the
    // oldest steps go first, but never the newest. Fewer levels drop the oldest steps now;
    // with steps undone, the done ones go first, then the redo steps farthest ahead.
    void SetLimits(size_t levels, size_t maxBytes);
    size_t levels() const { return m_levels; }
    size_t maxBytes() const { return m_maxBytes; }
    // The bytes the kept steps hold (RecordFootprint of each record).
    size_t bytes() const { return m_bytes; }

    // A command's step. Until its first record the previous steps stay as they were, so a
    // command that changes nothing leaves Undo and Redo alone; the first record drops the
    // undone steps (and the oldest, past the limits).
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

    // While an open step has recorded nothing these answer for the previous steps.
    bool CanUndo() const { return m_done > 0 && !m_steps[m_done - 1].records.empty(); }
    bool CanRedo() const { return m_done < m_steps.size(); }
    // Undo and redo return false when there was nothing to do.
    bool Undo();
    bool Redo();
    // Discards every step and zeroes both counters.
    void Clear();

    // Steps that can be undone, and steps kept (the rest can be redone).
    size_t done() const { return m_done; }
    size_t available() const { return m_steps.size(); }
    // The step Undo acts on, else the one Redo acts on (empty when there is neither): the
    // previous one while an open step has no record yet.
    const std::vector<CJournalRecord>& step() const;

private:
    struct CStep {
        std::vector<CJournalRecord> records;
        size_t bytes = 0;
    };

    // The open step's first record: the undone steps go and the new one can be undone.
    void StartRecording();
    // Takes the newest (or the oldest) step out of the journal; it is discarded when the
    // command's step ends.
    void RetireNewest();
    void RetireOldest();
    // Keeps within the levels and the bytes, dropping the oldest steps but the newest.
    void Trim();
    // Deletes what the steps taken out of the journal still own.
    void DiscardRetired();
    // Ends what the step's records alone still keep (entities they left erased) and deletes
    // the records with what they own.
    void Discard(std::vector<CJournalRecord>& step);

    CVelmarCADDoc& m_document;
    // Oldest first; the first m_done are done, the others undone.
    std::deque<CStep> m_steps;
    size_t m_done = 0;
    size_t m_levels = kDefaultLevels;
    size_t m_maxBytes = kDefaultMaxBytes;
    size_t m_bytes = 0;
    // Between BeginUndoStep and EndUndoStep.
    bool m_open = false;
    // The open step has recorded nothing yet: the newest step is still the previous one.
    bool m_waitingForFirstRecord = false;
    // Records made outside any step while the journal has none.
    std::vector<CJournalRecord> m_loose;
    // Steps taken out, in the order they went. What they delete (erased entities among them)
    // waits for the end of the step: the command may be walking the drawing list.
    std::vector<std::vector<CJournalRecord>> m_retired;
};
