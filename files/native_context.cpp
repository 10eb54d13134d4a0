// Index arrays of a drawing file and the binding of a file's context to its archive.
#include "files/native_context.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "model/layer.h"
#include "model/linetype.h"
#include "model/text_style.h"
#include "platform/archive.h"
#include "platform/exceptions.h"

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

template class CIndexArray<CLinetype>;
template class CIndexArray<CLayer>;
template class CIndexArray<CTextStyle>;

namespace {

// The archives of the drawing files being written or read on this thread, newest last.
// Each entry lives exactly as long as its binding, inside one Serialize.
thread_local std::vector<std::pair<const CArchive*, CNativeFileContext*>> t_bindings;

}  // namespace

CNativeFileBinding::CNativeFileBinding(const CArchive& archive, CNativeFileContext& context)
    : m_archive(archive) {
    t_bindings.emplace_back(&archive, &context);
}

CNativeFileBinding::~CNativeFileBinding() {
    const auto newest =
        std::find_if(t_bindings.rbegin(), t_bindings.rend(),
                     [this](const auto& entry) { return entry.first == &m_archive; });
    if (newest != t_bindings.rend()) t_bindings.erase(std::next(newest).base());
}

CNativeFileContext& CNativeFileBinding::ContextOf(const CArchive& archive) {
    const auto newest =
        std::find_if(t_bindings.rbegin(), t_bindings.rend(),
                     [&archive](const auto& entry) { return entry.first == &archive; });
    if (newest == t_bindings.rend()) {
        throw CArchiveException(CArchiveException::generic,
                                "entity records outside a drawing file");
    }
    return *newest->second;
}
