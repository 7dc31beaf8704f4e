/*
 * Holds one item's icon and place, and handles clicks on it. OnClick() filters the mouse and
 * cursor, then hands the held item's id, or 0, to OnLeftClick(), which derived classes may
 * override; the default is PickUpOrRefuse(). The item in hand is kept as the cursor kind, so item
 * ids and cursor kinds share one range.
 */
#include "inventory/InventoryItem.h"

#include "core/GameConstants.h"
#include "gfx/Sprite.h"
#include "gfx/Texture.h"
#include "input/Cursor.h"
#include "platform/Result.h"
#include "sequence/GameHost.h"
#include "sequence/SequencePlayer.h"

namespace {
constexpr std::uint32_t kRefusalMs = 4000;
constexpr std::uint32_t kWhite = 255;
} // namespace

InventoryItem::InventoryItem(const ItemContext& context, std::int32_t id)
    : context_(context),
      icon_(std::make_unique<Texture>(&context.device)),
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
    if (icon_ == nullptr || icon_->DeviceTexture() == nullptr) return platform::kFail;
    icon_->SetPosition({static_cast<float>(x_), static_cast<float>(y)});
    context_.sprite.DrawBlended(icon_.get());
    return 0;
}

void InventoryItem::OnClick()
{
    // A drag with the left button held calls this on every move; repeating does no harm.
    if (!context_.cursor.IsButtonDown(0)) return;
    // Kinds below the first item are pointers (an exit arrow carried onto the panel), not items.
    const std::int32_t kind = context_.cursor.GetKind();
    // An item id below kFirstItemCursorKind would read back as 0 here, as if the hand were empty.
    OnLeftClick(kind >= game::kFirstItemCursorKind ? kind : 0);
}

void InventoryItem::OnLeftClick(std::int32_t held)
{
    PickUpOrRefuse(held);
}

void InventoryItem::PickUpOrRefuse(std::int32_t held)
{
    // Clicking the item already in hand just sets the same cursor again, which is why a repeated
    // call does no harm.
    if (held != 0 && held != id_)
        Refuse();
    else
        context_.host.SetCursorKind(id_);
}

void InventoryItem::Refuse() const
{
    // The last ShowText has no text: it ends the remark after its 4000 ms.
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
    // The span views the caller's temporary list, gone once the caller's statement ends, so the
    // span itself must not be kept beyond this call.
    context_.sequencePlayer.PlayCommands(std::span(commands.begin(), commands.size()));
}
