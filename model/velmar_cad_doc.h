// The drawing document: the entity list, the settings, the four tables, the
// selection set and the undo journal. Commands change the drawing only through it.
#pragma once

#include <memory>
#include <span>
#include <string>

#include "model/block_definition.h"
#include "model/drawing_settings.h"
#include "model/entity_list.h"
#include "model/insert_entity.h"
#include "model/layer.h"
#include "model/linetype_table.h"
#include "model/named_table.h"
#include "model/text_style.h"
#include "model/undo_journal.h"
#include "platform/document.h"

class CArchive;
class IDocumentView;

class CVelmarCADDoc : public CDocument {
public:
    CVelmarCADDoc();
    ~CVelmarCADDoc() override;

    bool OnNewDocument() override;
    void DeleteContents() override;
    // Writes or reads the drawing in the native format. Reading clears the document first;
    // on failure it raises the archive error and leaves the document cleared.
    void Serialize(CArchive& archive) override;

    // Marks the drawing changed (or unchanged); a change also discards the view's image and
    // is a change of the entity list (Revision) for the caches over it.
    void SetDrawingModified(bool modified);
    // The view that shows this document, or null; it is told when to repaint.
    void SetView(IDocumentView* view) { m_view = view; }
    IDocumentView* GetView() const { return m_view; }
    void DiscardBackBuffer();
    void InvalidateView();

    CEntityList& Entities() { return m_entities; }
    const CEntityList& Entities() const { return m_entities; }
    CDrawingSettings& Settings() { return m_settings; }
    const CDrawingSettings& Settings() const { return m_settings; }
    const CEntityList& Selection() const { return m_selection; }
    CLinetypeTable& Linetypes() { return m_linetypes; }
    const CLinetypeTable& Linetypes() const { return m_linetypes; }
    CNamedTable<CLayer>& Layers() { return m_layers; }
    const CNamedTable<CLayer>& Layers() const { return m_layers; }
    CNamedTable<CTextStyle>& TextStyles() { return m_textStyles; }
    const CNamedTable<CTextStyle>& TextStyles() const { return m_textStyles; }
    CNamedTable<CBlockDefinition>& Blocks() { return m_blocks; }
    const CNamedTable<CBlockDefinition>& Blocks() const { return m_blocks; }
    CUndoJournal& Journal() { return m_journal; }
    const CUndoJournal& Journal() const { return m_journal; }

    // The undo step of a command.
    void BeginUndoStep() { m_journal.BeginUndoStep(); }
    void EndUndoStep() { m_journal.EndUndoStep(); }
    void Undo() { m_journal.Undo(); }
    void Redo() { m_journal.Redo(); }

    // Appends the entity (the document takes it), records it and marks the drawing.
    CEntityNode* Add(CDrawEntity* entity);
    CEntityNode* Add(std::unique_ptr<CDrawEntity> entity) { return Add(entity.release()); }
    // Undoable: recorded and marked erased, kept for the journal. Otherwise deleted now.
    void Erase(CDrawEntity* entity, bool undoable);
    void EraseSelected(bool undoable);
    // Records the entity's state before the caller changes it in place.
    void Modify(CDrawEntity* entity);
    // Moves the selected entities on top of (or below) the others in their relative order,
    // leaving placeholders where they were so that undo can restore the order. Sending to
    // back leaves a selected head where it is, the others moved ahead of it.
    void BringToFront();
    void SendToBack();

    // Adds the entity to the selection set and flags it selected.
    void Select(CDrawEntity* entity);
    // Select of each entity in turn, looking them up in the selection set through one table
    // of it instead of a walk of it per entity.
    void SelectEach(std::span<CDrawEntity* const> entities);
    void Deselect(CDrawEntity* entity);
    void DeselectAll();

    // Erases the layer's entities and the references that use it, removes the blocks
    // that use it and then the layer itself, all recorded.
    void DeleteLayer(CLayer* layer);

    // The block table.
    CBlockDefinition* FindBlock(std::u16string_view name) const;
    CBlockDefinition* CreateBlock(const std::u16string& name, const CEntityList& entities,
                                  const CDrawPoint& referenceCorner, const CDrawPoint& basePoint,
                                  const CDrawSize& sourceSize);
    void AddBlock(CBlockDefinition* block);
    void RemoveBlock(std::u16string_view name, bool destroy);
    void RemoveBlockObject(CBlockDefinition* block, bool destroy);
    // The first name "prefix<counter>" that no block has; counter ends one past it.
    std::u16string UniqueBlockName(const std::u16string& prefix, int& counter) const;

    // Unlinks the entity's node from the drawing, drops it from the selection set and
    // deletes it: the end of an entity whose undo step is gone.
    void DestroyEntity(CEntityNode* node);

private:
    // Layer "0", the shared linetypes and text style "STANDARD" of a new drawing.
    void AddNewDrawingRecords();
    void ResetTables();
    void MoveSelected(bool toFront);
    void EraseNode(CEntityNode* node, bool undoable);

    CUndoJournal m_journal;
    CEntityList m_entities;
    CDrawingSettings m_settings;
    CEntityList m_selection{CEntityList::Ownership::borrowed};
    CLinetypeTable m_linetypes;
    CNamedTable<CLayer> m_layers;
    CNamedTable<CTextStyle> m_textStyles;
    CNamedTable<CBlockDefinition> m_blocks;
    IDocumentView* m_view = nullptr;
};
