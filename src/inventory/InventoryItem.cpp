#include "inventory/InventoryItem.h"

#include "app/Game.h"
#include "gfx/Sprite.h"
#include "gfx/Texture.h"
#include "input/Cursor.h"
#include "platform/Result.h"
#include "sequence/SequencePlayer.h"

namespace {
constexpr std::int32_t kFirstItemKind = 11;
constexpr std::uint32_t kRefusalMs = 4000;
constexpr std::uint32_t kWhite = 255;
} // namespace

InventoryItem::InventoryItem(platform::RenderDevice* device, std::int32_t id, Cursor* cursor, Sprite* sprite,
                             SequencePlayer* sequencePlayer, Game* game)
    : icon_(std::make_unique<Texture>(device)),
      device_(device),
      cursor_(cursor),
      sprite_(sprite),
      sequencePlayer_(sequencePlayer),
      game_(game),
      id_(id)
{}

InventoryItem::~InventoryItem() = default;

bool InventoryItem::LoadIcon(const std::string& file)
{
    if (icon_ == nullptr) return false;
    icon_->Load(file);
    return true;
}

int InventoryItem::Render(std::int32_t y)
{
    if (device_ == nullptr || sprite_ == nullptr || icon_ == nullptr || icon_->DeviceTexture() == nullptr) {
        return platform::kFail;
    }
    icon_->SetPosition({static_cast<float>(x_), static_cast<float>(y)});
    sprite_->DrawBlended(icon_.get());
    return 0;
}

void InventoryItem::OnClick()
{
    // A drag with the left button held calls this on every move; repeating does no harm.
    if (cursor_ == nullptr || !cursor_->IsButtonDown(0)) return;
    // Kinds below the first item are pointers (an exit arrow carried onto the panel), not items.
    const std::int32_t kind = cursor_->GetKind();
    OnLeftClick(kind >= kFirstItemKind ? kind : 0);
}

void InventoryItem::OnLeftClick(std::int32_t held)
{
    PickUpOrRefuse(held);
}

void InventoryItem::PickUpOrRefuse(std::int32_t held)
{
    if (held != 0 && held != id_) {
        Refuse();
    } else if (game_ != nullptr) {
        game_->SetCursorKind(id_);
    }
}

void InventoryItem::Refuse() const
{
    Play({
        Remark("That doesn't work"),
        {.type = CommandType::Wait, .p1 = kRefusalMs, .p5 = 1},
        {.type = CommandType::ShowText},
    });
}

SequenceCommand InventoryItem::Remark(const char* text)
{
    return {.type = CommandType::ShowText, .text = text, .p1 = kWhite, .p2 = kWhite, .p3 = kWhite};
}

void InventoryItem::Play(std::initializer_list<SequenceCommand> commands) const
{
    if (sequencePlayer_ != nullptr) sequencePlayer_->PlayCommands(std::span(commands.begin(), commands.size()));
}
