// The list of drawings that shows when a drawing is closed: the ".NorvoDWG" files of the
// user's documents folder, with opening, mailing and renaming.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/command_target.h"

class IProgramLauncher;
class IUserPrompts;
class IFileChooser;

class CDocumentList : public ICommandTarget {
public:
    // What the list asks of the application: open a drawing, start a new one.
    class IOwner {
    public:
        virtual ~IOwner() = default;
        virtual void OpenFromList(const std::filesystem::path& drawing) = 0;
        virtual void NewFromList() = 0;
    };

    CDocumentList(std::filesystem::path folder, IOwner& owner, IProgramLauncher& launcher,
                  IFileChooser& chooser, IUserPrompts& prompts);

    // Reads the folder again.
    void Refresh();
    const std::filesystem::path& Folder() const { return m_folder; }
    const std::vector<std::filesystem::path>& Files() const { return m_files; }
    // Selection by position in Files().
    void Select(size_t index, bool selected);
    void ClearSelection() { m_selected.clear(); }
    const std::set<size_t>& Selection() const { return m_selected; }
    // A tap opens the drawing.
    void Open(size_t index);

    // "New" (57600), "Send via E-mail" (57612), "Rename/Move" (32850).
    bool OnCommand(unsigned commandId) override;
    // Send via E-mail: exactly one selected; Rename/Move: at least one.
    bool OnUpdateCommand(unsigned commandId, bool& enabled) const override;

private:
    void SendViaEmail();
    void RenameOrMove();

    std::filesystem::path m_folder;
    IOwner& m_owner;
    IProgramLauncher& m_launcher;
    IFileChooser& m_chooser;
    IUserPrompts& m_prompts;
    std::vector<std::filesystem::path> m_files;
    std::set<size_t> m_selected;
};
