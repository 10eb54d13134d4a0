// A dialog as the program's logic sees it: a toolkit-free model with its fields and
// handlers, shown modally by the host's dialog runner.
#pragma once

#include <functional>
#include <utility>

class CDialogModel {
public:
    virtual ~CDialogModel() = default;
    // The dialog template this model fills (resource_ids.h), which tells the host what to show.
    virtual unsigned TemplateId() const = 0;
    // The dialog is about to show.
    virtual void OnInitDialog() {}
    // Ends the modal run with result (1 OK, 2 Cancel, ...).
    void EndDialog(int result);
    bool IsEnded() const { return m_ended; }
    int Result() const { return m_result; }
    // The runner learns here that the model ended itself (a timer, a tap).
    void SetEndHandler(std::function<void(int)> ended) { m_endHandler = std::move(ended); }

protected:
    // A model kept for another run (the command palette) opens again.
    void Reopen() { m_ended = false; m_result = 0; }

private:
    bool m_ended = false;
    int m_result = 0;
    std::function<void(int)> m_endHandler;
};

class IDialogRunner {
public:
    virtual ~IDialogRunner() = default;
    // Shows the dialog modally and returns the result it ended with.
    virtual int DoModal(CDialogModel& dialog) = 0;
};
