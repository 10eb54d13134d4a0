// Ending a dialog model's modal run.
#include "platform/dialog_model.h"

void CDialogModel::EndDialog(int result) {
    if (m_ended) return;
    m_ended = true;
    m_result = result;
    if (m_endHandler) m_endHandler(result);
}
