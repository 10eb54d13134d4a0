// Starting programs with posix_spawnp: an argument vector, no shell.
#include "platform/process_launcher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <mutex>
#include <vector>

extern char** environ;

namespace {

// Children that were started and not yet waited for; each launch collects those that ended,
// so they do not linger as zombies.
std::mutex g_childrenLock;
std::vector<pid_t> g_children;

void CollectEndedChildren() {
    std::erase_if(g_children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace

bool CProcessLauncher::StartProgram(const std::string& program,
                                    const std::vector<std::string>& args) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        return false;
    }
    std::lock_guard guard(g_childrenLock);
    CollectEndedChildren();
    g_children.push_back(pid);
    return true;
}

bool CProcessLauncher::OpenUrl(const std::string& url) {
    return StartProgram("xdg-open", {url});
}
