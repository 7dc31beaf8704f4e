/*
 * Holds a cut-out's image between Load and Unload and draws it at the place its record gives.
 * UpdateConditions only stores whether the overlay should show; Draw does not look at that mark,
 * so the caller has to ask IsShown first.
 */
#include "room/Overlay.h"

#include "gfx/Sprite.h"
#include "gfx/Texture.h"
#include "platform/RenderDevice.h"

Overlay::Overlay(const OverlayRecord* record, Sprite* sprite, platform::RenderDevice* device)
    : record_(record),
      sprite_(sprite),
      device_(device)
{}

Overlay::~Overlay() = default;

void Overlay::AddCondition(const FlagCondition* condition)
{
    if (condition != nullptr) conditions_.push_back(condition);
}

void Overlay::UpdateConditions(const GameFlags* flags)
{
    // Starting from true lets an overlay without conditions show.
    shown_ = true;
    for (const FlagCondition* condition : conditions_)
        shown_ = shown_ && condition->Holds(flags);
}

void Overlay::Load()
{
    image_ = std::make_unique<Texture>(device_);
    image_->Load(record_->image);
}

void Overlay::Unload()
{
    image_.reset();
}

void Overlay::Draw()
{
    if (image_ == nullptr || image_->DeviceTexture() == nullptr || sprite_ == nullptr || device_ == nullptr) return;
    image_->SetPosition({static_cast<float>(record_->x), static_cast<float>(record_->y)});
    sprite_->DrawBlended(image_.get());
}
