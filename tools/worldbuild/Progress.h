#pragma once

#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>

// Reports a long build to the player: what is being made, how many steps of how many, and the
// time left, judged from the weights of the steps done so far. Steps may start on several
// threads at once.
class Progress {
public:
    explicit Progress(std::FILE* out = stderr);

    // Announces work to come; call before the steps start so the total is known.
    void Expect(int steps, double weightEach = 1.0);
    // Starts one announced step; prints "[n/m] what (about T left)".
    void Step(const std::string& what, double weight = 1.0);
    // A plain message line.
    void Note(const std::string& message);
    // A failure line ("worldbuild: error: ..."); the caller stops the build.
    void Error(const std::string& message);

    int StepsDone() const
    {
        std::lock_guard<std::mutex> lock(mutex_);
        return done_;
    }

private:
    mutable std::mutex mutex_;
    std::FILE* out_;
    int total_ = 0;
    int done_ = 0;
    double totalWeight_ = 0;
    double doneWeight_ = 0;
    double currentWeight_ = 0;
    std::chrono::steady_clock::time_point start_;
};
