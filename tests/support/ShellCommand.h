#pragma once

#include <string>

namespace windowtest {

// Runs `command` through the shell with its output thrown away; returns the exit code.
int RunCommand(const std::string& command);

// Runs `command` through the shell and returns what it wrote on stdout.
std::string CaptureOutput(const std::string& command);

} // namespace windowtest
