#pragma once

#include <cstdint>

// Anything the priority queue can order: it asks only for a cost, smallest first.
class PriorityQueueItem {
public:
    virtual ~PriorityQueueItem() = default;
    virtual std::int32_t GetCost() const = 0;
    virtual void SetCost(std::int32_t cost) = 0;
};
