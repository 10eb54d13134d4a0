// The platform's document base: the modified flag, the path and title, and the new,
// open and save steps that the drawing document builds on.
#pragma once

#include <filesystem>
#include <string>

class CArchive;
class IUserPrompts;

class CDocument {
public:
    virtual ~CDocument() = default;

    // Clears the contents, the path and the modified flag.
    virtual bool OnNewDocument();
    // Empties the document; called before New and before Open.
    virtual void DeleteContents() {}
    // Reads or writes the whole document; failures are archive or file exceptions.
    virtual void Serialize(CArchive& archive) = 0;

    // Clears the document and reads it from the file. A failure is reported through
    // prompts with the platform's text for its cause and leaves the document cleared.
    // On success the document is unmodified and takes the path.
    virtual bool OnOpenDocument(const std::filesystem::path& path, IUserPrompts& prompts);
    // Writes the document through a temporary file that replaces the file at path only
    // when it is complete, so a failed save leaves an earlier file as it was. A failure
    // is reported through prompts. On success the document is unmodified and takes the path.
    virtual bool OnSaveDocument(const std::filesystem::path& path, IUserPrompts& prompts);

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
