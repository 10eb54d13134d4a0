// The kinds of change an undo step holds, each a type with its own undo and redo. A record
// owns what it keeps of the drawing: copies of the state before the change, and table records
// while they are out of their table, so that a step can be kept for as long as the journal
// wants it and deleting it never needs to know whether it was undone.
#pragma once

#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "model/block_definition.h"
#include "model/draw_entity.h"
#include "model/drawing_settings.h"
#include "model/layer.h"
#include "model/linetype.h"
#include "model/named_table.h"
#include "model/text_style.h"

class CDrawOrderPlaceholder;
class CVelmarCADDoc;
struct CEntityNode;

// Each record answers Undo and Redo on the document it was recorded in. Undo and redo of one
// record always alternate, starting with Undo: a record describes a change already made.

// The drawing settings before the change. Exchanged in both directions; the view hears of it,
// for the switches it shows.
class CSettingsChanged {
public:
    explicit CSettingsChanged(const CDrawingSettings& before);
    void Undo(CVelmarCADDoc& doc);
    void Redo(CVelmarCADDoc& doc) { Undo(doc); }

private:
    std::unique_ptr<CDrawingSettings> m_kept;
};

// An entity that a change added to the drawing (kAdded) or erased from it. The entity stays in
// the drawing list, flagged erased, while the change leaves it out; the record ends it when it is
// discarded in that state, as nothing can bring it back then.
template <bool kAdded>
class CEntityPresenceChange {
public:
    CEntityPresenceChange(CDrawEntity* entity, CEntityNode* node)
        : m_entity(entity), m_node(node) {}
    void Undo(CVelmarCADDoc& doc) {
        Show(doc, !kAdded);
        m_undone = true;
    }
    void Redo(CVelmarCADDoc& doc) {
        Show(doc, kAdded);
        m_undone = false;
    }
    // An added entity is out after undo, an erased one after redo (or as recorded).
    void Discard(CVelmarCADDoc& doc) {
        if (m_undone == kAdded) DestroyIfErased(doc);
    }

    CDrawEntity* Entity() const { return m_entity; }
    CEntityNode* Node() const { return m_node; }

private:
    // Flags the entity erased (out of the selection set too) or brings it back.
    void Show(CVelmarCADDoc& doc, bool shown);
    // Deletes the entity if it is still erased.
    void DestroyIfErased(CVelmarCADDoc& doc);

    CDrawEntity* m_entity;
    CEntityNode* m_node;
    // Undo is the last that ran.
    bool m_undone = false;
};

using CEntityAdded = CEntityPresenceChange<true>;
using CEntityErased = CEntityPresenceChange<false>;

// An entity changed in place: the record holds the other version (first the copy from before the
// change), which undo and redo exchange with the one in the node, so the list position stays.
class CEntityModified {
public:
    CEntityModified(std::unique_ptr<CDrawEntity> before, CEntityNode* node)
        : m_kept(std::move(before)), m_node(node) {}
    void Undo(CVelmarCADDoc& doc);
    void Redo(CVelmarCADDoc& doc) { Undo(doc); }
    const CDrawEntity& Kept() const { return *m_kept; }

private:
    std::unique_ptr<CDrawEntity> m_kept;
    CEntityNode* m_node;
};

// An entity moved to the front or back. The placeholder (in the drawing list, which owns it)
// marks the old place; one exchange serves both directions.
class CDrawOrderChanged {
public:
    CDrawOrderChanged(CDrawOrderPlaceholder* placeholder, CEntityNode* oldNode)
        : m_placeholder(placeholder), m_entityNode(oldNode) {}
    void Undo(CVelmarCADDoc& doc);
    void Redo(CVelmarCADDoc& doc) { Undo(doc); }

private:
    CDrawOrderPlaceholder* m_placeholder;
    // The node the entity goes to at the next exchange.
    CEntityNode* m_entityNode;
};

// The text style table before a change: a copy of every style, and the current text style.
// Styles the change added leave the table on undo and are the record's until redo.
class CTextStylesChanged {
public:
    explicit CTextStylesChanged(CVelmarCADDoc& doc);
    void Undo(CVelmarCADDoc& doc);
    void Redo(CVelmarCADDoc& doc);
    size_t StyleCount() const { return m_copies.size() + m_added.size(); }

private:
    void Exchange(CVelmarCADDoc& doc);

    std::vector<std::pair<CTextStyle*, std::unique_ptr<CTextStyle>>> m_copies;
    std::vector<std::unique_ptr<CTextStyle>> m_added;
    CTextStyle* m_currentStyle;
};

// A layer changed in place: the record holds a copy of its other contents.
class CLayerChanged {
public:
    explicit CLayerChanged(CLayer* layer) : m_layer(layer), m_kept(*layer) {}
    void Undo(CVelmarCADDoc& doc);
    void Redo(CVelmarCADDoc& doc) { Undo(doc); }

private:
    CLayer* m_layer;
    CLayer m_kept;
};

// The current layer before a change; exchanged in both directions.
class CCurrentLayerChanged {
public:
    explicit CCurrentLayerChanged(CLayer* before) : m_layer(before) {}
    void Undo(CVelmarCADDoc& doc);
    void Redo(CVelmarCADDoc& doc) { Undo(doc); }

private:
    CLayer* m_layer;
};

// The layer table's order at one end of a change that renames, removes or adds layers. Kept
// before it (restoring on undo) and after it (restoring on redo), it enters exactly these layers
// again in this order: renames in both directions can take each other's names in between, and
// the files list layers in table order.
class CLayerOrderKept {
public:
    enum class When { beforeChange, afterChange };
    CLayerOrderKept(const CNamedTable<CLayer>& table, When when);
    void Undo(CVelmarCADDoc& doc) {
        if (m_when == When::beforeChange) Restore(doc);
    }
    void Redo(CVelmarCADDoc& doc) {
        if (m_when == When::afterChange) Restore(doc);
    }

    size_t LayerCount() const { return m_order.size(); }

private:
    void Restore(CVelmarCADDoc& doc) const;

    std::vector<CLayer*> m_order;
    When m_when;
};

// A table record (layer, text style, linetype, block) that a change entered into its table
// (added) or took out of it. Recorded after the change: an added record is in the table, which
// owns it; a removed one is the journal record's, and stays its while it is out (but for a
// shared linetype, which no drawing owns).
template <class T, bool kAdded>
class CTableEntryChange {
public:
    explicit CTableEntryChange(T* record) : m_record(record) {
        if constexpr (!kAdded) m_owned.reset(record);
    }
    void Undo(CVelmarCADDoc& doc) {
        if constexpr (kAdded)
            TakeOut(doc);
        else
            PutBack(doc);
    }
    void Redo(CVelmarCADDoc& doc) {
        if constexpr (kAdded)
            PutBack(doc);
        else
            TakeOut(doc);
    }

    // What the record holds while the record is out of its table; null while it is in.
    const T* Owned() const { return m_owned.get(); }

private:
    void TakeOut(CVelmarCADDoc& doc);
    void PutBack(CVelmarCADDoc& doc);

    T* m_record;
    std::unique_ptr<T> m_owned;
};

using CLayerAdded = CTableEntryChange<CLayer, true>;
using CLayerRemoved = CTableEntryChange<CLayer, false>;
using CTextStyleAdded = CTableEntryChange<CTextStyle, true>;
using CLinetypeAdded = CTableEntryChange<CLinetype, true>;
using CBlockAdded = CTableEntryChange<CBlockDefinition, true>;
using CBlockRemoved = CTableEntryChange<CBlockDefinition, false>;

// One change of an undo step.
using CJournalRecord =
    std::variant<CSettingsChanged, CEntityErased, CEntityAdded, CEntityModified, CDrawOrderChanged,
                 CTextStylesChanged, CLayerChanged, CLayerAdded, CTextStyleAdded, CLinetypeAdded,
                 CCurrentLayerChanged, CLayerRemoved, CBlockAdded, CBlockRemoved,
                 CLayerOrderKept>;
