// The state of one drawing file being written or read: its version and the three index
// arrays through which records name linetypes, layers and text styles by position.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/archive.h"

class CLayer;
class CLinetype;
class CTextStyle;

enum class NativeVersion { current, older };

// Records in file order; a record's position is its index in the file.
template <class T>
class CIndexArray {
public:
    void Add(T* record) {
        m_positions.emplace(record, static_cast<int32_t>(m_records.size()));
        m_records.push_back(record);
    }
    size_t Count() const { return m_records.size(); }
    T* At(size_t index) const { return m_records[index]; }
    // The index of a record entered before; a record the file does not hold cannot be
    // referred to, and raises a generic archive error.
    int32_t IndexOf(const T* record) const;

private:
    std::vector<T*> m_records;
    std::unordered_map<const T*, int32_t> m_positions;
};

struct CNativeFileContext : CArchiveContext {
    explicit CNativeFileContext(NativeVersion fileVersion) : version(fileVersion) {}

    NativeVersion version;
    CIndexArray<CLinetype> linetypes;
    CIndexArray<CLayer> layers;
    CIndexArray<CTextStyle> textStyles;
    // Entity lists being read, one inside another (references and polylines hold lists).
    int openLists = 0;
    // Whether any block reference was read: without one there is nothing to expand.
    bool anyReference = false;
    // A context of a thread reading part of a list names the file's index arrays through the
    // file's context; null where this context holds them.
    const CNativeFileContext* tables = nullptr;

    // The context whose index arrays records name.
    const CNativeFileContext& Tables() const { return tables ? *tables : *this; }
};

// Makes a file's context the archive's while the binding lives, so that entity records
// reached through the archive alone (the children of references and polylines) find the
// file's index arrays. Bindings nest: the one before returns at the end.
class CNativeFileBinding {
public:
    CNativeFileBinding(CArchive& archive, CNativeFileContext& context)
        : m_archive(archive), m_previous(archive.SetContext(&context)) {}
    ~CNativeFileBinding() { m_archive.SetContext(m_previous); }
    CNativeFileBinding(const CNativeFileBinding&) = delete;
    CNativeFileBinding& operator=(const CNativeFileBinding&) = delete;

    // The drawing file's context of the archive; a generic archive error when there is
    // none (an entity list written or read outside a drawing file).
    static CNativeFileContext& ContextOf(const CArchive& archive);

private:
    CArchive& m_archive;
    CArchiveContext* m_previous;
};
