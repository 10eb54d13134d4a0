// The scripted test host: queues, recordings and scripted answers.
#include "platform/scripted_host.h"

#include <utility>

// Stands in for the user and the system in tests: nothing happens until the test pumps a message,
// fires a timer or opens a dialog. Dialogs and file choices note the request first and then take
// the front answer of their queue, so answers must be queued in the order the requests will come.
// An empty queue gives a cancelled result rather than an error. Launches are only recorded, and
// all get the same preset result.
bool CScriptedMessageLoop::PumpMessage() {
    if (m_quitting) return false;
    if (HasQueued()) {
        DeliverOne();
    } else if (!m_feeder || !m_feeder()) {
        // One step per pump, so that a waiting command sees what each step changed.
        m_quitting = true;
    }
    return !m_quitting;
}

bool CScriptedMessageLoop::PumpAll() {
    // The queue is tested before each pump, so the feeder never runs from here. Messages that a
    // handler posts are pumped as well.
    while (HasQueued()) {
        if (!PumpMessage()) return false;
    }
    return !m_quitting;
}

void CScriptedTimers::SetTimer(unsigned id, int milliseconds, std::function<void()> fired) {
    // Setting an id that is already running replaces both its interval and its callback.
    m_timers[id] = CTimer{milliseconds, std::move(fired)};
}

void CScriptedTimers::KillTimer(unsigned id) {
    m_timers.erase(id);
}

int CScriptedTimers::Interval(unsigned id) const {
    const auto it = m_timers.find(id);
    return it == m_timers.end() ? 0 : it->second.milliseconds;
}

bool CScriptedTimers::Fire(unsigned id) {
    const auto it = m_timers.find(id);
    if (it == m_timers.end()) return false;
    // The callback may kill or restart its own timer.
    const std::function<void()> fired = it->second.fired;
    fired();
    // The entry stays in the map, so the timer can fire again until it is killed.
    return true;
}

int CScriptedDialogs::DoModal(CDialogModel& dialog) {
    m_shown.push_back(dialog.TemplateId());
    dialog.OnInitDialog();
    // The next scripted handler is not used up here and stays queued for the following dialog.
    if (dialog.IsEnded()) return dialog.Result();
    if (m_script.empty()) return 2;
    const Handler handler = std::move(m_script.front());
    // Removed before it runs, so that a handler which opens another dialog gets the next answer,
    // not its own again.
    m_script.pop_front();
    const int result = handler(dialog);
    // A result set by ending the model wins over the handler's return value.
    return dialog.IsEnded() ? dialog.Result() : result;
}

std::optional<CFileChoice> CScriptedFileChooser::Next(Kind kind, const CFileDialogSpec& spec) {
    m_requests.push_back(CRequest{kind, spec});
    // The caller cannot tell this from a scripted cancel, but the request is already recorded.
    if (m_script.empty()) return std::nullopt;
    std::optional<CFileChoice> choice = std::move(m_script.front());
    m_script.pop_front();
    return choice;
}

std::optional<CFileChoice> CScriptedFileChooser::ChooseOpenFile(const CFileDialogSpec& spec) {
    return Next(Kind::open, spec);
}

std::optional<CFileChoice> CScriptedFileChooser::ChooseSaveFile(const CFileDialogSpec& spec) {
    return Next(Kind::save, spec);
}

std::optional<std::filesystem::path> CScriptedFileChooser::ChooseFolder(
    const std::u16string& title, const std::filesystem::path& initial) {
    CFileDialogSpec spec;
    spec.title = title;
    spec.initialPath = initial;
    const std::optional<CFileChoice> choice = Next(Kind::folder, spec);
    if (!choice) return std::nullopt;
    return choice->path;
}

bool CScriptedLauncher::OpenUrl(const std::string& url) {
    m_launches.push_back(CLaunch{{}, {url}});
    return m_result;
}

bool CScriptedLauncher::StartProgram(const std::string& program,
                                     const std::vector<std::string>& args) {
    m_launches.push_back(CLaunch{program, args});
    return m_result;
}
