#pragma once

#include <cstdint>
#include <vector>

#include "nav/PriorityQueueItem.h"

// A fixed-capacity binary min-heap over borrowed items, stored from index 1. Ties are broken
// only by the sift rules, so equal costs come out in a fixed, reproducible order.
class PriorityQueue {
public:
    explicit PriorityQueue(std::int32_t capacity);

    // A push beyond the capacity is dropped.
    void Push(PriorityQueueItem* item);
    // The item of lowest cost, or null when empty.
    PriorityQueueItem* Pop();

    std::int32_t Count() const { return count_; }
    std::int32_t Capacity() const { return capacity_; }

private:
    void SiftUp(std::int32_t index);
    void SiftDown(std::int32_t index);
    void Swap(std::int32_t a, std::int32_t b);

    std::int32_t capacity_;
    std::int32_t count_ = 0;
    std::vector<PriorityQueueItem*> items_;
};
