// The platform's document base.
#include "platform/document.h"

#include "platform/utf16.h"

bool CDocument::OnNewDocument() {
    DeleteContents();
    m_modified = false;
    m_path.clear();
    m_title.clear();
    return true;
}

void CDocument::SetPathName(const std::filesystem::path& path) {
    m_path = path;
    m_title = FromUtf8(path.filename().string());
}
