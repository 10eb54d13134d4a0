// The platform's document base: the modified flag, the path and title, and the
// new-document step that the drawing document builds on.
#pragma once

#include <filesystem>
#include <string>

class CDocument {
public:
    virtual ~CDocument() = default;

    // Clears the contents, the path and the modified flag.
    virtual bool OnNewDocument();
    // Empties the document; called before New and before Open.
    virtual void DeleteContents() {}

    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified) { m_modified = modified; }
    const std::filesystem::path& GetPathName() const { return m_path; }
    // Sets the path and takes the title from its file name.
    void SetPathName(const std::filesystem::path& path);
    const std::u16string& GetTitle() const { return m_title; }
    void SetTitle(const std::u16string& title) { m_title = title; }

private:
    bool m_modified = false;
    std::filesystem::path m_path;
    std::u16string m_title;
};
