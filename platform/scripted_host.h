// The test host behind the window's interfaces: each records what it was asked and answers
// from a script, so the application, the frame and the commands run in tests without Qt.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/command_target.h"
#include "platform/dialog_model.h"
#include "platform/file_choice.h"
#include "platform/launcher.h"
#include "platform/queued_message_loop.h"
#include "platform/timers.h"

// The queue handed one message at a time to the receivers, with nothing to wait for.
class CScriptedMessageLoop : public CQueuedMessageLoop {
public:
    // Handles the first queued message. With the queue empty the feeder (a script) takes one
    // step, which may post messages; without a feeder, or when it has no step left, there is
    // nothing to wait for: the loop quits, so that a waiting command ends instead of hanging.
    bool PumpMessage() override;
    // feeder returns false when it has nothing more to do.
    void SetFeeder(std::function<bool()> feeder) { m_feeder = std::move(feeder); }
    void PostQuit() override { m_quitting = true; }
    bool IsQuitting() const override { return m_quitting; }

    // Pumps until the queue is empty; false when the loop quit first.
    bool PumpAll();

private:
    bool m_quitting = false;
    std::function<bool()> m_feeder;
};

// Timers that fire only when a test says so.
class CScriptedTimers : public ITimers {
public:
    void SetTimer(unsigned id, int milliseconds, std::function<void()> fired) override;
    void KillTimer(unsigned id) override;
    bool IsRunning(unsigned id) const { return m_timers.contains(id); }
    // The interval of a running timer; 0 when it is not running.
    int Interval(unsigned id) const;
    // Runs the timer's callback once; false when it is not running.
    bool Fire(unsigned id);

private:
    struct CTimer {
        int milliseconds;
        std::function<void()> fired;
    };
    std::map<unsigned, CTimer> m_timers;
};

// Dialogs answered by scripted handlers, in order: a handler may change the model's fields
// and returns the dialog's result. Without a handler left the dialog is cancelled (2).
class CScriptedDialogs : public IDialogRunner {
public:
    using Handler = std::function<int(CDialogModel&)>;
    void Answer(Handler handler) { m_script.push_back(std::move(handler)); }
    // Shows the dialog: OnInitDialog, then the handler, unless the model ended itself
    // during OnInitDialog.
    int DoModal(CDialogModel& dialog) override;
    // The template ids of the dialogs shown, in order.
    const std::vector<unsigned>& Shown() const { return m_shown; }

private:
    std::deque<Handler> m_script;
    std::vector<unsigned> m_shown;
};

// File choices answered from a script; every request is recorded. An unscripted choice is
// cancelled.
class CScriptedFileChooser : public IFileChooser {
public:
    enum class Kind { open, save, folder };
    struct CRequest {
        Kind kind;
        CFileDialogSpec spec;  // for a folder: title and initialPath only
    };

    void Answer(std::optional<CFileChoice> choice) { m_script.push_back(std::move(choice)); }
    std::optional<CFileChoice> ChooseOpenFile(const CFileDialogSpec& spec) override;
    std::optional<CFileChoice> ChooseSaveFile(const CFileDialogSpec& spec) override;
    std::optional<std::filesystem::path> ChooseFolder(
        const std::u16string& title, const std::filesystem::path& initial) override;
    const std::vector<CRequest>& Requests() const { return m_requests; }

private:
    std::optional<CFileChoice> Next(Kind kind, const CFileDialogSpec& spec);

    std::deque<std::optional<CFileChoice>> m_script;
    std::vector<CRequest> m_requests;
};

// A launcher that starts nothing and records what it was asked to start.
class CScriptedLauncher : public IProgramLauncher {
public:
    struct CLaunch {
        std::string program;            // empty for OpenUrl
        std::vector<std::string> args;  // the URL for OpenUrl
    };

    bool OpenUrl(const std::string& url) override;
    bool StartProgram(const std::string& program, const std::vector<std::string>& args) override;
    const std::vector<CLaunch>& Launches() const { return m_launches; }
    // What the calls answer (true until set otherwise).
    void SetResult(bool started) { m_result = started; }

private:
    std::vector<CLaunch> m_launches;
    bool m_result = true;
};
