#pragma once

#include <cstddef>

// Counts the bytes of heap in use by the whole process (every malloc, and so every operator
// new, of the program and its libraries), with a high-water mark that can be reset.
namespace heapcounter {

std::size_t InUse();
std::size_t Peak();
void ResetPeak();

} // namespace heapcounter
