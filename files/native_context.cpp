// Index arrays of a drawing file and the binding of a file's context to its archive.
#include "files/native_context.h"

#include "model/layer.h"
#include "model/linetype.h"
#include "model/text_style.h"
#include "platform/archive.h"
#include "platform/exceptions.h"

// Translates between the records in memory and a drawing file's context: a record's address
// becomes its index through the map that Add fills, and an archive yields the context that the
// binding set on it. Both raise a generic archive error rather than return a missing result.
template <class T>
int32_t CIndexArray<T>::IndexOf(const T* record) const {
    const auto found = m_positions.find(record);
    if (found == m_positions.end()) {
        throw CArchiveException(
            CArchiveException::generic,
            "an entity or setting refers to a record the drawing does not hold");
    }
    return found->second;
}

// The template's body is visible only here, so another record type needs its own line to link.
template class CIndexArray<CLinetype>;
template class CIndexArray<CLayer>;
template class CIndexArray<CTextStyle>;

CNativeFileContext& CNativeFileBinding::ContextOf(const CArchive& archive) {
    // Null both without a context and with one of another kind.
    auto* context = dynamic_cast<CNativeFileContext*>(archive.GetContext());
    if (context == nullptr) {
        throw CArchiveException(CArchiveException::generic,
                                "entity records outside a drawing file");
    }
    return *context;
}
