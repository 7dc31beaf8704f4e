/*
 * Runs shell commands for tests: one function reduces the result to an exit code, the other
 * gathers standard output piece by piece.
 */
#include "support/ShellCommand.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

namespace windowtest {

int RunCommand(const std::string& command)
{
    const int status = std::system((command + " >/dev/null 2>&1").c_str());
    // Anything but a normal exit gives -1, which no real exit code equals.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string CaptureOutput(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof(buffer), pipe))
            output += buffer;
        pclose(pipe);
    }
    return output;
}

} // namespace windowtest
