/*
 * Runs a grid puzzle in which a press flips a cell and its direct neighbours, and all cells dark
 * is the solution. Activate lights the grid and loads the picture of a lit button, HandleMouse
 * turns a left click into Press, and Render draws the picture over each lit cell. Everything works
 * on the one array of cells, which Deactivate darkens again. GetExplorerInputs searches a copy of
 * that array for the clicks that solve it.
 */
#include "scripts/PowerGridScript.h"

#include <algorithm>
#include <utility>

#include "core/GameConstants.h"
#include "core/PointInRect.h"
#include "core/StoryConstants.h"
#include "gfx/ScreenImage.h"
#include "input/Cursor.h"
#include "scripts/ExecutionZoneLists.h"
#include "state/GameFlags.h"

namespace {

constexpr const char* kLitFile = "Button_Pressed.LOC";
// The hit area ends at 308 + 5 * 87 = 743 across and 150 + 5 * 87 = 585 down. The taller drawing
// pitch plays no part in it.
constexpr int kRight = PowerGridScript::kLeft + PowerGridScript::kSize * PowerGridScript::kHitPitch;
constexpr int kBottom = PowerGridScript::kTop + PowerGridScript::kSize * PowerGridScript::kHitPitch;

} // namespace

PowerGridScript::PowerGridScript(const ScriptContext& context)
    : EventScript(context)
{}

// ScreenImage is only declared in the header, so the destructor stands here, where the type is
// complete and lit_ can delete it. The qualified call names this class's own Deactivate.
PowerGridScript::~PowerGridScript()
{
    PowerGridScript::Deactivate();
}

// Must use the same cells as Press, or the marks and the presses would disagree. Row 1, column 2
// gives 482 to 569 across and 237 to 324 down.
HotAreas PowerGridScript::GetHotAreas() const
{
    HotAreas areas;
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column) {
            const int left = kLeft + kHitPitch * column, top = kTop + kHitPitch * row;
            areas.push_back({{left, top, left + kHitPitch, top + kHitPitch}, HotArea::Kind::Thing});
        }
    return areas;
}

// Until the flag holds 1, the rules are played and the click is not looked at, so no cell can
// change before them.
int PowerGridScript::HandleMouse()
{
    // Told once a game, as soon as Vex stands at the unit.
    if (!Context().flags.Holds(story::kGridExplainedFlag, 1)) {
        Play(zone::GridRulesList());
        return 0;
    }
    // Arrows and the hot pointer are no item: only a held item keeps the grid from a press.
    if (LeftPressed() && Context().cursor.GetKind() < game::kFirstItemCursorKind)
        Press(Context().cursor.GetX(), Context().cursor.GetY());
    return 0;
}

void PowerGridScript::Press(int x, int y)
{
    // The limits are inclusive, like those of the cells, so the outermost pixels still count as a
    // press.
    if (!game::InsideInclusive(x, y, kLeft, kTop, kRight, kBottom)) return;
    // Cells share their edges; the first match in reading order takes a pixel on an edge.
    for (int row = 0; row < kSize; ++row) {
        for (int column = 0; column < kSize; ++column) {
            const int left = kLeft + kHitPitch * column, top = kTop + kHitPitch * row;
            if (!game::InsideInclusive(x, y, left, top, left + kHitPitch, top + kHitPitch)) continue;
            // Neighbours beyond the rim are left to Flip to ignore: a press on the corner cell
            // changes three cells, one on the rim four, one further in five.
            Flip(row, column);
            Flip(row - 1, column);
            Flip(row + 1, column);
            Flip(row, column - 1);
            Flip(row, column + 1);
            // Asked only after all five flips, since the state between them is not a position of
            // the puzzle. The return then keeps a pixel on a shared edge, such as (395, 237), from
            // pressing a second cell.
            if (AllDark()) Play(zone::GridSolvedList(zone::CarriedDevice(Context().flags)));
            return;
        }
    }
}

// The column must be checked as well as the row: row 1, column -1 would give index 4, the last
// cell of row 0.
void PowerGridScript::Flip(int row, int column)
{
    if (row < 0 || row >= kSize || column < 0 || column >= kSize) return;
    cells_[Index(row, column)] = !cells_[Index(row, column)];
}

bool PowerGridScript::AllDark() const
{
    return std::none_of(
        cells_.begin(), cells_.end(), [](bool lit) { return lit; });
}

void PowerGridScript::SetAll(bool lit)
{
    cells_.fill(lit);
}

// Draws nothing while no picture is held, as before Activate and after Deactivate. Row 4 is drawn
// from 150 + 4 * 92 = 518, though its hit area starts at 498.
int PowerGridScript::Render()
{
    if (lit_ == nullptr) return 0;
    for (int row = 0; row < kSize; ++row)
        for (int column = 0; column < kSize; ++column)
            if (IsLit(row, column))
                Context().backBuffer.CopyFrom(lit_.get(), nullptr, kLeft + kDrawPitchX * column,
                                              kTop + kDrawPitchY * row);
    return 0;
}

int PowerGridScript::Activate()
{
    // Has to come before SetAll(true), because Deactivate turns every cell dark.
    Deactivate();
    SetAll(true);
    lit_ = std::make_unique<ScreenImage>(&Context().device);
    lit_->Load(kLitFile);
    return 0;
}

// The cells go dark here without solving anything, as only Press asks AllDark. Calling it twice
// does no harm.
int PowerGridScript::Deactivate()
{
    lit_.reset();
    SetAll(false);
    return 0;
}

ExplorerInputs PowerGridScript::GetExplorerInputs() const
{
    // Choose the top row's presses; each lower row's are then forced (press under every lit
    // cell), and one of the 32 choices leaves the bottom row dark when the grid can be solved.
    for (int top = 0; top < (1 << kSize); ++top) {
        // Each choice starts from a fresh copy, so the search leaves the real grid as it is.
        std::array<bool, kSize* kSize> lit = cells_;
        ExplorerInput solve;
        const auto press = [&](int row, int column) {
            for (const auto& [r, c] :
                 {std::pair{row, column}, {row - 1, column}, {row + 1, column}, {row, column - 1}, {row, column + 1}})
                if (r >= 0 && r < kSize && c >= 0 && c < kSize) lit[Index(r, c)] = !lit[Index(r, c)];
            // The click goes to the middle of the hit cell, away from the shared edges: (351, 193)
            // for the first one.
            solve.clicks.push_back(
                {kLeft + kHitPitch * column + kHitPitch / 2, kTop + kHitPitch * row + kHitPitch / 2});
        };
        // Each bit of top stands for a column: 5 presses columns 0 and 2.
        for (int column = 0; column < kSize; ++column)
            if ((top >> column) & 1) press(0, column);
        // Rows go downwards because a press also changes the row above; once a row has been worked
        // through, the one above it is dark for good.
        for (int row = 1; row < kSize; ++row)
            for (int column = 0; column < kSize; ++column)
                if (lit[Index(row - 1, column)]) press(row, column);
        if (std::none_of(lit.begin(), lit.end(), [](bool on) { return on; })) return {solve};
    }
    return {};
}
