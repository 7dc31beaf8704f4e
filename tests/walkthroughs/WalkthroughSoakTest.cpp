// The escape played again and again in one process, each time in a game started afresh: what a
// game leaves behind must not pile up. KORVATH_SOAK_RUNS sets the number of runs (default 2). The resident memory after
// the last run may exceed that after the first by at most 5%.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "walkthroughs/ScratchWorld.h"
#include "walkthroughs/WalkthroughRunner.h"
#include "walkthroughs/WalkthroughScript.h"

namespace {

constexpr int kDefaultRuns = 2;
constexpr double kAllowedGrowth = 1.05;

int Runs()
{
    const char* text = std::getenv("KORVATH_SOAK_RUNS");
    const int runs = text != nullptr ? std::atoi(text) : kDefaultRuns;
    return runs > 0 ? runs : kDefaultRuns;
}

// A "VmRSS:" or "VmHWM:" line of /proc/self/status, in kB; 0 when there is none.
long StatusKilobytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (!line.starts_with(field)) continue;
        std::istringstream value(line.substr(field.size()));
        long kilobytes = 0;
        value >> kilobytes;
        return kilobytes;
    }
    return 0;
}

TEST(WalkthroughSoak, EscapeAgainAndAgainKeepsItsMemory)
{
    WalkthroughScript script;
    std::string error;
    ASSERT_TRUE(script.Load(KORVATH_WALKTHROUGH_DIR "/escape.walk", &error)) << error;
    ScratchWorld world;
    ASSERT_TRUE(world.Create(ScratchWorld::BuiltWorld(), &error)) << error;
    const int runs = Runs();
    std::vector<long> resident;
    for (int run = 1; run <= runs; ++run) {
        WalkthroughRunner runner;
        runner.Start();
        std::string failure;
        ASSERT_TRUE(runner.Run(script, &failure)) << "run " << run << ": " << failure;
        // Freed heap the allocator still holds would count as resident; what is measured is what
        // the game keeps.
        malloc_trim(0);
        resident.push_back(StatusKilobytes("VmRSS:"));
        std::cout << "run " << run << ": resident " << resident.back() << " kB, peak " << StatusKilobytes("VmHWM:")
                  << " kB\n";
    }
    RecordProperty("FirstResidentKb", std::to_string(resident.front()));
    RecordProperty("LastResidentKb", std::to_string(resident.back()));
    RecordProperty("PeakKb", std::to_string(StatusKilobytes("VmHWM:")));
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer keeps freed memory in quarantine, so resident size says nothing here; its
    // leak check at exit is what counts.
    GTEST_SKIP() << "resident memory is not compared under the address sanitizer";
#else
    ASSERT_GT(resident.front(), 0) << "no VmRSS in /proc/self/status";
    EXPECT_LE(static_cast<double>(resident.back()), static_cast<double>(resident.front()) * kAllowedGrowth)
        << "resident memory grew from " << resident.front() << " kB after the first run to " << resident.back()
        << " kB after run " << runs;
#endif
}

} // namespace
