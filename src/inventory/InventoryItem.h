#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "core/ItemTable.h"
#include "sequence/GameServices.h"
#include "sequence/SequenceCommand.h"

class SequencePlayer;
class Texture;

// What every item is given, all borrowed from the game and there for the item's whole life.
struct ItemContext : GameServices {
    SequencePlayer& sequencePlayer;
};

// One item of the panel. Its id is also its story flag (1 held, 2 used up) and the cursor kind
// that shows it in hand. Concrete items differ only in their click rule.
class InventoryItem {
public:
    virtual ~InventoryItem();
    InventoryItem(const InventoryItem&) = delete;
    InventoryItem& operator=(const InventoryItem&) = delete;

    // kFail without device or icon.
    int Render(std::int32_t y);
    // Called for the shown item under the cursor; acts only while the left button is down.
    void OnClick();
    // False only when the item has no icon texture at all.
    bool LoadIcon(const std::string& file);

    std::int32_t Id() const { return id_; }
    std::int32_t X() const { return x_; }
    void SetX(std::int32_t x) { x_ = x; }
    bool IsShown() const { return shown_; }
    void SetShown(bool shown) { shown_ = shown; }

protected:
    static constexpr std::uint32_t kHeld = item::kHeld;
    static constexpr std::uint32_t kUsedUp = item::kUsedUp;

    InventoryItem(const ItemContext& context, std::int32_t id);

    // held: the cursor kind, i.e. the item in hand (0 none).
    virtual void OnLeftClick(std::int32_t held);
    // The shared rule: pick the item up, or refuse another item in hand.
    void PickUpOrRefuse(std::int32_t held);
    void Refuse() const;
    // A line the player says (white).
    static SequenceCommand Remark(const char* text);
    void Play(std::initializer_list<SequenceCommand> commands) const;
    GameHost& Host() const { return context_.host; }

private:
    ItemContext context_;
    std::unique_ptr<Texture> icon_;
    std::int32_t id_;
    std::int32_t x_ = 0;
    bool shown_ = false;
};
