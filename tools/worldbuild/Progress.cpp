/*
 * Keeps the count and weight of announced and started steps under one mutex, and prints each step
 * with an estimate of the time left.
 */
#include "Progress.h"

#include <algorithm>

Progress::Progress(std::FILE* out)
    : out_(out),
      start_(std::chrono::steady_clock::now())
{}

void Progress::Expect(int steps, double weightEach)
{
    std::lock_guard<std::mutex> lock(mutex_);
    total_ += steps;
    totalWeight_ += steps * weightEach;
}

void Progress::Step(const std::string& what, double weight)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Starting a step marks the previous one as finished, so the estimate rests on completed work
    // only.
    doneWeight_ += currentWeight_;
    currentWeight_ = weight;
    ++done_;
    // Unannounced steps raise the totals, so the count never passes its total.
    if (done_ > total_) {
        total_ = done_;
        totalWeight_ = doneWeight_ + weight;
    }
    double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    std::string left;
    // With 10 of 40 weight done in 30 seconds, 30 / 10 * 30 gives 90, printed as 1:30.
    if (doneWeight_ > 0 && elapsed > 1.0) {
        int seconds = static_cast<int>(elapsed / doneWeight_ * std::max(0.0, totalWeight_ - doneWeight_) + 0.5);
        left = " (about " + std::to_string(seconds / 60) + ":" + (seconds % 60 < 10 ? "0" : "") +
               std::to_string(seconds % 60) + " left)";
    }
    std::fprintf(out_, "[%d/%d] %s%s\n", done_, total_, what.c_str(), left.c_str());
    std::fflush(out_);
}

void Progress::Note(const std::string& message)
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::fprintf(out_, "%s\n", message.c_str());
    std::fflush(out_);
}

void Progress::Error(const std::string& message)
{
    std::lock_guard<std::mutex> lock(mutex_);
    std::fprintf(out_, "worldbuild: error: %s\n", message.c_str());
    std::fflush(out_);
}
