/*
 * The common part of the screens drawn over the game: the open state, the dimmed background, the
 * title lines and the Back area. Update and Render do nothing while closed; when open they deal
 * with the shared parts and call the derived screen's HandleMouse and Draw. The text and hit-test
 * helpers at the end are for those derived screens as well as for the code here.
 */
#include "menus/OverlayScreen.h"

#include "core/GameConstants.h"
#include "core/PointInRect.h"
#include "gfx/FadeQuad.h"
#include "gfx/RectangleFrame.h"
#include "gfx/ScreenFader.h"
#include "input/Cursor.h"
#include "platform/Platform.h"
#include "platform/RenderDevice.h"

namespace {

// Dark enough that the text reads over any room, light enough that the frame stays in view.
constexpr std::int32_t kDimAlpha = 236;
constexpr platform::Rect kTitleRect{0, 40, 1024, 100};
constexpr platform::Rect kSubtitleRect{0, 100, 1024, 130};
constexpr std::int32_t kShadowOffset = 3;

// Letters are half as wide as they are high: height 26 gives width 13.
std::unique_ptr<platform::Font> MakeFont(platform::RenderDevice& device, std::int32_t height, std::uint32_t weight)
{
    platform::FontDescription description;
    description.height = height;
    description.width = static_cast<std::uint32_t>(height) / 2;
    description.weight = weight;
    return device.CreateFont(description);
}

} // namespace

// Only a reference to the services is kept, so they must outlive the screen.
OverlayScreen::OverlayScreen(const GameServices& services)
    : services_(services),
      dim_(std::make_unique<ScreenFader>(&services.device, game::kScreenWidth, game::kScreenHeight)),
      frame_(std::make_unique<RectangleFrame>(services.device)),
      font_(MakeFont(services.device, 26, 400)),
      titleFont_(MakeFont(services.device, 56, 700)),
      smallFont_(MakeFont(services.device, 20, 400))
{
    if (dim_->Quad()) dim_->Quad()->SetColour(0, 0, 0, kDimAlpha);
}

// Defined here because the header only declares ScreenFader and RectangleFrame, and unique_ptr
// needs the complete types to delete them.
OverlayScreen::~OverlayScreen() = default;

void OverlayScreen::Open()
{
    // Set before OnOpen, so a screen that calls Close from there stays closed.
    open_ = true;
    OnOpen();
}

void OverlayScreen::Update()
{
    if (!open_) return;
    // Back is tested first and ends the update, so the same click cannot also reach the derived
    // screen.
    if (Clicked(kBackArea)) {
        Close();
        return;
    }
    HandleMouse();
}

// Does not look at open_, so the caller must send keys only while the screen is open; otherwise
// they would be swallowed.
bool OverlayScreen::OnKeyDown(int key)
{
    if (key == platform::kKeyEscape)
        Close();
    else
        OnKey(key);
    return true;
}

void OverlayScreen::Render()
{
    if (!open_) return;
    // The dimming goes down first, so that everything drawn after it keeps its full brightness.
    dim_->Render();
    if (titleFont_) {
        platform::Rect shadow{kTitleRect.left + kShadowOffset, kTitleRect.top + kShadowOffset,
                              kTitleRect.right + kShadowOffset, kTitleRect.bottom + kShadowOffset};
        titleFont_->DrawText(Title(), &shadow, platform::kTextCentre, kShadowColour);
        platform::Rect rect = kTitleRect;
        titleFont_->DrawText(Title(), &rect, platform::kTextCentre, kTitleColour);
    }
    SmallText(Subtitle(), kSubtitleRect, platform::kTextCentre, kQuietColour);
    Draw();
    const bool back = Hovered(kBackArea);
    Text("Back", {kBackArea.left, kBackArea.top + 6, kBackArea.right, kBackArea.bottom}, platform::kTextCentre,
         back ? kHoverColour : kLineColour);
    Frame(kBackArea, back ? kHoverColour : kEdgeColour);
}

bool OverlayScreen::Clicked(const platform::Rect& rect) const
{
    const Cursor& cursor = services_.cursor;
    // Without the test for a change, a button held down would count as a click in every frame.
    return cursor.ButtonsChanged() && cursor.IsButtonDown(0) && Hovered(rect);
}

bool OverlayScreen::Hovered(const platform::Rect& rect) const
{
    return game::InsideInclusive(services_.cursor.GetX(), services_.cursor.GetY(), rect.left, rect.top, rect.right,
                                 rect.bottom);
}

void OverlayScreen::Text(const std::string& text, platform::Rect rect, std::uint32_t format, std::uint32_t colour) const
{
    if (font_ && !text.empty()) font_->DrawText(text, &rect, format, colour);
}

void OverlayScreen::SmallText(const std::string& text, platform::Rect rect, std::uint32_t format,
                              std::uint32_t colour) const
{
    if (smallFont_ && !text.empty()) smallFont_->DrawText(text, &rect, format, colour);
}

void OverlayScreen::Frame(const platform::Rect& rect, std::uint32_t colour) const
{
    frame_->Draw(services_.sprite, rect, colour);
}
