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

    bool CanUndo() const { return m_done == 1 && !m_step.empty(); }
    bool CanRedo() const { return m_done < m_available; }
    // Undo and redo return false when there was nothing to do.
    bool Undo();
    bool Redo();
    // Discards the step (as done when it can be undone) and zeroes both counters.
    void Clear();

    uint16_t done() const { return m_done; }
    uint16_t available() const { return m_available; }
    const std::vector<CJournalRecord>& step() const { return m_step; }

private:
    void Discard(bool asDone);
    void DiscardRecord(CJournalRecord& record, bool asDone);
    void Apply(CJournalRecord& record, bool undo);

    CVelmarCADDoc& m_document;
    std::vector<CJournalRecord> m_step;
    uint16_t m_done = 0;
    uint16_t m_available = 0;
};
