// The document's tables of named records (layers, text styles, blocks, linetypes),
// keyed by the upper-case form of the record's name.
//
// The layout is part of the drawing's files: records are listed in table order, so
// the hashing and the order within a bucket are fixed. A table of 17 buckets; the hash
// of a key is h = h * 33 + c over its UTF-16 code units (32-bit unsigned); a new key goes
// to the head of its bucket's chain; iteration visits buckets 0 to 16, each chain from
// its head. Setting an existing key replaces the pointer in its place. A reader enters
// records at the tail of their chains instead (AddAtTail), so that records listed in
// table order come back in that order and a drawing saved again keeps its bytes.
//
// Besides the chains, an index from key to entry makes every lookup, addition and removal
// take constant time, so that reading a table of any size stays linear.
//
// Ownership: the table deletes the records it holds when it is emptied or destroyed,
// except those its concrete type says it does not own. A record that Add replaces, or
// that is removed without being destroyed, goes back to the caller. A record's name
// must not change while it is in a table (its key would go stale); take it out first.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "platform/utf16.h"

template <class T>
struct CNamedTableEntry {
    std::u16string key;  // upper case
    T* record;
};

// The table itself; Table is the concrete table type (CNamedTable<T> or CLinetypeTable),
// whose static OwnsRecord(const T&) says which records the table deletes and copies.
// Records it does not own are entered by pointer: never deleted, and shared by copies.
template <class T, class Table>
class CNamedTableBase {
public:
    using Entry = CNamedTableEntry<T>;
    static constexpr size_t kBucketCount = 17;

private:
    using Chain = std::list<Entry>;
    using Buckets = std::array<Chain, kBucketCount>;

public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using pointer = const Entry*;
        using reference = const Entry&;

        const_iterator() = default;
        reference operator*() const { return *m_entry; }
        pointer operator->() const { return &*m_entry; }
        const_iterator& operator++() {
            ++m_entry;
            SkipEmpty();
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(const const_iterator& other) const {
            return m_bucket == other.m_bucket &&
                   (m_bucket == kBucketCount || m_entry == other.m_entry);
        }

    private:
        friend class CNamedTableBase;
        const_iterator(const Buckets* buckets, size_t bucket)
            : m_buckets(buckets), m_bucket(bucket) {
            if (m_bucket < kBucketCount) {
                m_entry = (*m_buckets)[m_bucket].begin();
                SkipEmpty();
            }
        }
        void SkipEmpty() {
            while (m_entry == (*m_buckets)[m_bucket].end()) {
                if (++m_bucket == kBucketCount) return;
                m_entry = (*m_buckets)[m_bucket].begin();
            }
        }
        const Buckets* m_buckets = nullptr;
        size_t m_bucket = kBucketCount;
        typename Chain::const_iterator m_entry;
    };

    CNamedTableBase() = default;
    CNamedTableBase(const CNamedTableBase&) = delete;
    CNamedTableBase& operator=(const CNamedTableBase&) = delete;
    ~CNamedTableBase() { DeleteAll(); }

    // The bucket of an upper-case key.
    static size_t BucketOf(std::u16string_view key) {
        uint32_t hash = 0;
        for (char16_t c : key) hash = hash * 33 + c;
        return hash % kBucketCount;
    }

    // The record registered under the name, in any letter case, or null.
    T* Lookup(std::u16string_view name) const {
        const auto found = m_index.find(ToUpper(name));
        return found == m_index.end() ? nullptr : found->second->record;
    }

    // Enters the record under its name and takes it over. A record registered under the
    // same name before is replaced in its place and returns to the caller, undeleted.
    void Add(T* record) { Enter(record, Place::head); }
    // The same, but a new key goes to the tail of its chain: the order of a table read
    // from a file in table order.
    void AddAtTail(T* record) { Enter(record, Place::tail); }

    // Takes the record out if it is the one registered under its name, and deletes it
    // when asked (unless the table does not own it). False when it was not registered.
    bool Remove(T* record, bool destroy) {
        const auto found = m_index.find(ToUpper(record->name));
        if (found == m_index.end() || found->second->record != record) return false;
        Erase(found);
        if (destroy) Destroy(record);
        return true;
    }

    // Takes out whatever is registered under the name and deletes it when asked. Returns
    // the record unless it was deleted; null when the name is not registered.
    T* RemoveByName(std::u16string_view name, bool destroy) {
        const auto found = m_index.find(ToUpper(name));
        if (found == m_index.end()) return nullptr;
        T* record = found->second->record;
        Erase(found);
        if (destroy && Destroy(record)) return nullptr;
        return record;
    }

    // Deletes every record the table owns and empties it.
    void DeleteAll() {
        m_index.clear();
        for (Chain& chain : m_buckets) {
            for (Entry& entry : chain) Destroy(entry.record);
            chain.clear();
        }
    }

    // A new table of the same order holding copies of the owned records (through T's
    // copy constructor) and the very records it does not own.
    std::unique_ptr<Table> CopyOf() const {
        auto copy = std::make_unique<Table>();
        for (const Entry& entry : *this) copy->AddAtTail(CopyRecord(*entry.record));
        return copy;
    }

    // Adds a copy of every record of other, in other's order, whose name is not present.
    void MergeFrom(const Table& other) {
        for (const Entry& entry : other) {
            if (!m_index.contains(entry.key)) Add(CopyRecord(*entry.record));
        }
    }

    size_t Count() const { return m_index.size(); }

    // Entries (key and record) in table order. The table must not change meanwhile.
    const_iterator begin() const { return const_iterator(&m_buckets, 0); }
    const_iterator end() const { return const_iterator(&m_buckets, kBucketCount); }

    // Calls visit(T*) for every record in table order.
    template <class Visit>
    void ForEach(Visit visit) const {
        for (const Entry& entry : *this) visit(entry.record);
    }

private:
    enum class Place { head, tail };
    // Keys are views of the entries' own keys, which list nodes keep in place.
    using Index = std::unordered_map<std::u16string_view, typename Chain::iterator>;

    void Enter(T* record, Place place) {
        std::u16string key = ToUpper(record->name);
        if (const auto found = m_index.find(key); found != m_index.end()) {
            found->second->record = record;
            return;
        }
        Chain& chain = m_buckets[BucketOf(key)];
        const auto entry = chain.insert(place == Place::head ? chain.begin() : chain.end(),
                                        Entry{std::move(key), record});
        m_index.emplace(entry->key, entry);
    }
    void Erase(typename Index::iterator found) {
        const typename Chain::iterator entry = found->second;
        m_index.erase(found);
        m_buckets[BucketOf(entry->key)].erase(entry);
    }
    static bool Destroy(T* record) {
        if (!Table::OwnsRecord(*record)) return false;
        delete record;
        return true;
    }
    static T* CopyRecord(T& record) {
        return Table::OwnsRecord(record) ? new T(std::as_const(record)) : &record;
    }

    Buckets m_buckets;
    Index m_index;
};

// Layers, text styles and blocks: the table owns every record it holds.
template <class T>
class CNamedTable : public CNamedTableBase<T, CNamedTable<T>> {
public:
    static bool OwnsRecord(const T&) { return true; }
};
