#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "sequence/SequenceCommand.h"

namespace platform {
class RenderDevice;
}
class Cursor;
class Game;
class SequencePlayer;
class Sprite;
class Texture;

// One item of the panel. Its id is also its story flag (1 held, 2 used up) and the cursor kind
// that shows it in hand. Concrete items differ only in their click rule.
class InventoryItem {
public:
    virtual ~InventoryItem();
    InventoryItem(const InventoryItem&) = delete;
    InventoryItem& operator=(const InventoryItem&) = delete;

    // kFail without device, sprite or icon.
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
    // The sound of an item changing hands, and the story flag values of an item.
    static constexpr std::uint32_t kItemSound = 6;
    static constexpr std::uint32_t kHeld = 1;
    static constexpr std::uint32_t kUsedUp = 2;

    // The device, cursor, sprite, sequence player and game are borrowed.
    InventoryItem(platform::RenderDevice* device, std::int32_t id, Cursor* cursor, Sprite* sprite,
                  SequencePlayer* sequencePlayer, Game* game);

    // held: the cursor kind, i.e. the item in hand (0 none).
    virtual void OnLeftClick(std::int32_t held);
    // The shared rule: pick the item up, or refuse another item in hand.
    void PickUpOrRefuse(std::int32_t held);
    void Refuse() const;
    // A line the player says (white).
    static SequenceCommand Remark(const char* text);
    void Play(std::initializer_list<SequenceCommand> commands) const;
    Game* GetGame() const { return game_; }
    SequencePlayer* GetSequencePlayer() const { return sequencePlayer_; }

private:
    std::unique_ptr<Texture> icon_;
    platform::RenderDevice* device_;
    Cursor* cursor_;
    Sprite* sprite_;
    SequencePlayer* sequencePlayer_;
    Game* game_;
    std::int32_t id_;
    std::int32_t x_ = 0;
    bool shown_ = false;
};
