// The recovery dialog's model: the list, its selection and the three buttons.
#include "app/recovery_dialog.h"

#include <system_error>
#include <utility>

#include "platform/host.h"
#include "platform/utf16.h"
#include "resources/string_ids.h"
#include "resources/string_table.h"

// Keeps a list of recovery files and one selected index, which is either within the list or kNone.
// Recover only ends the dialog and leaves the file to the caller, who then reads Chosen(); Discard
// deletes a file at once and moves the selection. Chosen() does not check the index, so it is for
// use after kRecover.
CRecoveryDialog::CRecoveryDialog(std::vector<CRecoveryEntry> entries, IUserPrompts& prompts)
    : m_entries(std::move(entries)), m_prompts(prompts), m_selected(m_entries.empty() ? kNone : 0) {}

std::u16string CRecoveryDialog::EntryText(size_t i) const {
    const CRecoveryEntry& entry = m_entries.at(i);
    if (!entry.readable)
        return FormatPositional(LoadString(IDS_RECOVERY_UNREADABLE),
                                {FromUtf8(entry.file.filename().string())});
    // The full path tells two drawings of one name apart; a new drawing has only its title.
    const std::u16string name =
        entry.header.path.empty() ? FromUtf8(entry.header.title) : FromUtf8(entry.header.path);
    return FormatPositional(LoadString(IDS_RECOVERY_ENTRY),
                            {name, RecoveryTimeText(entry.header.writtenMilliseconds)});
}

void CRecoveryDialog::Select(size_t index) {
    // An index past the end clears the selection instead of being clamped.
    m_selected = index < m_entries.size() ? index : kNone;
}

bool CRecoveryDialog::CanRecover() const {
    // kNone is the largest size_t, so the bounds test also covers no selection and must come
    // before the indexing.
    return m_selected < m_entries.size() && m_entries[m_selected].readable;
}

void CRecoveryDialog::OnRecover() {
    if (m_selected >= m_entries.size()) return;
    if (!m_entries[m_selected].readable) {
        m_prompts.MessageBox(
            FormatPositional(LoadString(IDS_MSG_RECOVERY_UNREADABLE),
                             {FromUtf8(m_entries[m_selected].file.filename().string())}),
            MessageIcon::exclamation, MessageButtons::ok);
        return;
    }
    EndDialog(kRecover);
}

void CRecoveryDialog::OnDiscard() {
    if (m_selected >= m_entries.size()) return;
    const CRecoveryEntry& entry = m_entries[m_selected];
    std::error_code error;
    // A file already gone sets no error, so its entry leaves the list as well.
    std::filesystem::remove(entry.file, error);
    if (error) {
        m_prompts.MessageBox(FormatPositional(LoadString(IDS_MSG_RECOVERY_DISCARD_FAILED),
                                              {FromUtf8(entry.file.string()),
                                               FromUtf8(error.message())}),
                             MessageIcon::exclamation, MessageButtons::ok);
        return;
    }
    // Ends the life of the entry reference above, which must not be used from here on.
    m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(m_selected));
    if (m_entries.empty()) {
        m_selected = kNone;
        EndDialog(kLater);
        return;
    }
    // The index now names the entry that followed; only removing the last one needs a step back:
    // with three entries and index 2, two remain and index 1 is selected.
    if (m_selected >= m_entries.size()) m_selected = m_entries.size() - 1;
}
