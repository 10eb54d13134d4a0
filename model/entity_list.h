// The ordered list of entities: the drawing, block definitions, references and the
// selection set. List order is drawing order: the head is drawn first, the tail on top.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>

#include "model/draw_entity.h"
#include "model/entity_pool.h"

// One place in a list. Nodes stay where they are while the list changes around
// them, so the undo journal and draw-order placeholders can hold on to them.
struct CEntityNode {
    // Nodes live in the entity pool beside the entities (model/entity_pool.h).
    static void* operator new(std::size_t size) { return AllocateEntityMemory(size); }
    static void operator delete(void* block, std::size_t size) { FreeEntityMemory(block, size); }

    CDrawEntity* entity = nullptr;
    CEntityNode* prev = nullptr;
    CEntityNode* next = nullptr;
};

template <class T>
class CNamedTable;
class CLayer;
class CLinetypeTable;
class CTextStyle;

class CEntityList {
public:
    // An owning list deletes the entities it still holds when it is destroyed; a
    // borrowed list (the selection set) only refers to entities owned elsewhere.
    enum class Ownership { owning, borrowed };

    explicit CEntityList(Ownership ownership = Ownership::owning);
    virtual ~CEntityList();
    CEntityList(const CEntityList&) = delete;
    CEntityList& operator=(const CEntityList&) = delete;

    // The list's records in drawing files: WriteEntityList and ReadEntityList
    // (model/entity_record.h).
    virtual bool AnyCrossesBox(double xmin, double ymin, double xmax, double ymax) const;
    virtual bool AnyCrossesBox(const CDrawPoint& corner1, const CDrawPoint& corner2) const;

    CEntityNode* AddTail(CDrawEntity* entity);
    CEntityNode* AddTail(std::unique_ptr<CDrawEntity> entity) { return AddTail(entity.release()); }
    CEntityNode* AddHead(CDrawEntity* entity);
    // Unlinks and frees the node; the entity is not deleted.
    void RemoveNode(CEntityNode* node);
    // Deletes every entity (whatever the ownership), then empties the list.
    void DeleteAll();
    // Empties the list without deleting any entity.
    void RemoveAll();
    CEntityNode* Find(const CDrawEntity* entity) const;

    CEntityNode* Head() const { return m_head; }
    CEntityNode* Tail() const { return m_tail; }
    size_t Count() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    // Changes with every change of the list's order or contents and of what its bulk
    // transforms move; no two lists ever share a value, so a cache over a list (the snap
    // index) knows it is stale. Changes made to an entity in place call NoteChange.
    uint64_t Revision() const { return m_revision; }
    // Changes with every change but AddTail: while it stays, the list is the one a cache saw
    // with entities appended at its tail, which the cache may add instead of starting again.
    uint64_t EditRevision() const { return m_editRevision; }
    void NoteChange();

    // Union of the entities' extents, erased ones included; false when none has any.
    bool GetExtents(CDrawBox& box) const;
    // Draws every entity in order, stopping at the first Draw that answers false; answers
    // false when it stopped.
    bool DrawAll(CRenderContext& ctx) const;
    // DrawAll at once on the view's window, all on one surface (DrawOnView for the list).
    void DrawAllOnView(IViewWindow& view, const CDrawingSettings& settings, Rop2 rop2,
                       RenderFilter filter, void* filterData) const;
    void SetSelectedAll(bool selected);
    void TranslateAll(const CDrawPoint& offset);
    void TranslateBackAll(const CDrawPoint& offset);
    void ScaleAll(const CScaleTransform& transform);
    void RotateAll(const CRotateTransform& transform);
    // WriteDxf of every entity not erased, in list order.
    void WriteDxfAll(CDxfWriter& writer) const;
    int CountLive() const;
    // Smallest DistanceTo over all entities; on equal distances the later entity wins.
    // which, when given, receives that entity (null for an empty list).
    double Nearest(const CDrawPoint& p, CDrawPoint& nearest, CDrawEntity** which = nullptr) const;
    // Calls visit for every entity in order until it returns 0.
    void ForEach(const std::function<int(CDrawEntity&)>& visit) const;
    int SumIntersect(const CDrawEntity& other, CPointList& out) const;
    // Moves every entity of other to this list's tail and empties other.
    void AppendFrom(CEntityList& other);
    // The same, moving other's nodes themselves in one step: for a list made only to be
    // appended (a part of a drawing read on another thread), whose nodes nothing holds. Both
    // lists must own their entities. An append: EditRevision stays.
    void SpliceFrom(CEntityList& other);
    // DeleteAll, then clones of every entity of other.
    void CopyFrom(const CEntityList& other);
    // Entities brought in from another drawing: point them at the records of the same
    // name in these tables, adding copies of missing layers, linetypes and text styles;
    // references' children too.
    void RemapTables(CNamedTable<CLayer>& layers, CLinetypeTable& linetypes,
                     CNamedTable<CTextStyle>& styles);
    // The same lookups without creating anything: unknown names keep their records.
    void RebindTables(const CNamedTable<CLayer>& layers, const CLinetypeTable& linetypes,
                      const CNamedTable<CTextStyle>& styles);

    // Range-for over the entities, head first.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = CDrawEntity*;
        using difference_type = std::ptrdiff_t;
        using pointer = CDrawEntity* const*;
        using reference = CDrawEntity*;

        Iterator() = default;
        explicit Iterator(CEntityNode* node) : m_node(node) {}
        CDrawEntity* operator*() const { return m_node->entity; }
        Iterator& operator++() {
            m_node = m_node->next;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            m_node = m_node->next;
            return before;
        }
        bool operator==(const Iterator& other) const { return m_node == other.m_node; }

    private:
        CEntityNode* m_node = nullptr;
    };
    Iterator begin() const { return Iterator(m_head); }
    Iterator end() const { return Iterator(nullptr); }

private:
    // Frees every node, and with deleteEntities their entities too; the list ends empty.
    void FreeNodes(bool deleteEntities);

    CEntityNode* m_head = nullptr;
    CEntityNode* m_tail = nullptr;
    size_t m_count = 0;
    uint64_t m_revision;
    uint64_t m_editRevision;
    Ownership m_ownership;
};
