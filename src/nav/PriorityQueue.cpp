/*
 * Keeps the cheapest item at the root by letting a new item climb from the end and, after a
 * removal, sinking the last item from the root. Costs are read afresh at each comparison and
 * nothing re-sorts a queued item, so its cost must stay fixed until it is popped.
 */
#include "nav/PriorityQueue.h"

#include <algorithm>
#include <utility>

// A negative capacity becomes zero; the extra slot is the unused index 0.
PriorityQueue::PriorityQueue(std::int32_t capacity)
    : capacity_(std::max<std::int32_t>(capacity, 0)),
      items_(static_cast<std::size_t>(capacity_) + 1, nullptr)
{}

void PriorityQueue::Push(PriorityQueueItem* item)
{
    if (count_ + 1 > capacity_) return;
    ++count_;
    items_[count_] = item;
    SiftUp(count_);
}

PriorityQueueItem* PriorityQueue::Pop()
{
    if (count_ == 0) return nullptr;
    PriorityQueueItem* result = items_[1];
    items_[1] = items_[count_];
    // Clearing after the copy also empties the root when it was the last item.
    items_[count_] = nullptr;
    --count_;
    SiftDown(1);
    return result;
}

void PriorityQueue::SiftUp(std::int32_t index)
{
    // An equal cost stops the climb: the earlier of two equal items stays nearer the root.
    while (index > 1 && items_[index / 2]->GetCost() > items_[index]->GetCost()) {
        Swap(index, index / 2);
        index /= 2;
    }
}

void PriorityQueue::SiftDown(std::int32_t index)
{
    for (;;) {
        const std::int32_t left = 2 * index;
        const std::int32_t right = left + 1;
        if (left > count_) return;
        // With costs 7, 4, 4 in slots 1 to 3, slot 3 rises.
        std::int32_t smaller = left;
        // On equal costs the right child counts as the smaller one.
        if (right <= count_ && items_[right]->GetCost() <= items_[left]->GetCost()) smaller = right;
        if (items_[index]->GetCost() <= items_[smaller]->GetCost()) return;
        Swap(index, smaller);
        index = smaller;
    }
}

void PriorityQueue::Swap(std::int32_t a, std::int32_t b)
{
    std::swap(items_[a], items_[b]);
}
