// The start-up's offer of the drawings a crashed run left: one dialog listing them (name and
// time, or unreadable), with "Recover", "Discard" and "Later".
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "app/recovery_file.h"
#include "platform/dialog_model.h"

class IUserPrompts;

// The program's own template number for the dialog.
inline constexpr unsigned IDD_RECOVERY = 62300;

class CRecoveryDialog : public CDialogModel {
public:
    // The results: Recover the selected drawing, or keep every file for the next start.
    static constexpr int kRecover = 1;
    static constexpr int kLater = 2;
    static constexpr size_t kNone = static_cast<size_t>(-1);

    // The first entry starts selected.
    CRecoveryDialog(std::vector<CRecoveryEntry> entries, IUserPrompts& prompts);

    unsigned TemplateId() const override { return IDD_RECOVERY; }

    const std::vector<CRecoveryEntry>& Entries() const { return m_entries; }
    // The list's line of entry i: "plan.NorvoDWG, 2027-01-03 11:38", or the file's own name
    // and "(unreadable)".
    std::u16string EntryText(size_t i) const;
    void Select(size_t index);
    size_t Selected() const { return m_selected; }
    // Recover needs a readable drawing selected; Discard any entry.
    bool CanRecover() const;
    bool CanDiscard() const { return m_selected < m_entries.size(); }

    // Ends with kRecover for a readable entry; an unreadable one is refused with a message.
    void OnRecover();
    // Removes the selected entry's file; with none left the dialog ends (kLater: nothing to
    // recover). A file that cannot be removed stays listed, after a message.
    void OnDiscard();
    // Ends with kLater: the files stay for the next start.
    void OnLater() { EndDialog(kLater); }

    // The entry Recover ended with.
    const CRecoveryEntry& Chosen() const { return m_entries[m_selected]; }

private:
    std::vector<CRecoveryEntry> m_entries;
    IUserPrompts& m_prompts;
    size_t m_selected;
};
