#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "scripts/EventScript.h"

class Inventory;
class InventoryItem;
class RectangleFrame;
class Texture;

// The guard's desk in the waiting lounge: Vex picks the one item he takes into the execution
// zone. The teleporter is refused; any other item is kept and everything else is given up.
class ExecutionItemScript final : public EventScript {
public:
    static constexpr int kFirstX = 175;
    static constexpr int kItemY = 230;
    static constexpr int kStep = 128;
    // The triangle that marks the choice sits under its picture, clear of the row.
    static constexpr float kArrowY = 367.0f;
    static constexpr std::uint32_t kChoiceColour = 0xFFFFC040u;

    explicit ExecutionItemScript(const ScriptContext& context);
    ~ExecutionItemScript() override;

    int HandleMouse() override;
    HotAreas GetHotAreas() const override;
    void OnKeyDown(int key) override;
    int Render() override;
    int Activate() override;
    int OnFlagsChanged() override;
    int Deactivate() override;
    void OnStoryReset() override;

    // The shown item whose slot holds (x, y), first in list order; null when none.
    InventoryItem* ItemAt(int x, int y) const;
    void Select(InventoryItem* item);
    void Confirm() const;

    const InventoryItem* Selected() const { return selected_; }
    int ArrowX() const { return arrowX_; }

    static std::vector<SequenceCommand> RefusalList();
    static std::vector<SequenceCommand> AcceptanceList(std::int32_t chosen);
    static std::vector<SequenceCommand> NothingChosenList();

private:
    // The kept choice when the row shows it, else the first item shown.
    void ChooseShown();
    struct ShownSlot {
        InventoryItem* item;
        platform::Rect rect; // where it is drawn and clicked, all four bounds inside
    };
    // The shown items in list order, each in its slot of the row.
    std::vector<ShownSlot> ShownSlots() const;
    // The place of an item among the shown ones, from 0; none when it is not shown.
    std::optional<int> ShownIndex(const InventoryItem* item) const;
    // The frame round the chosen item's picture and the triangle under it.
    void DrawChoice(const platform::Rect& slot);

    std::unique_ptr<Texture> arrow_;
    std::unique_ptr<RectangleFrame> frame_;
    const std::vector<std::unique_ptr<InventoryItem>>* items_ = nullptr;
    InventoryItem* selected_ = nullptr;
    int arrowX_ = 0;
};
