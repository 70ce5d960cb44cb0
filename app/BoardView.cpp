/*
 * Paints a small mirror of the game from state that other threads may be changing. Each paint
 * first copies the grid data under the Board's lock if it can, then draws the background and grid
 * lines, then either the button's picture or the cells or loose pieces, and last the hint arrows.
 * The drawing helpers read only that copy, while the flags and hint points are loaded straight
 * from the Board and may be newer than it. Icons are loaded once in the constructor; the button's
 * bitmap is rebuilt when its source changes.
 */
#include "app/BoardView.h"

#include <wx/dcbuffer.h>
#include <wx/settings.h>

#include <algorithm>
#include <mutex>

#include "capture/PixelBuffer.h"
#include "engine/PieceKind.h"
#include "shell/skin/SkinPicture.h"

namespace quibblo {
namespace {

constexpr int kViewColumns = 8;
constexpr int kSourceArrow = 131;
constexpr int kTargetArrow = 132;
// The view icons in the order of BoardView's icon table.
constexpr std::array<int, 8> kIconIds{kSourceArrow, kTargetArrow, 178, 166, 167, 179, 171, 170};
// Where the picture of the game's button is drawn.
constexpr int kButtonPictureX = 56;
constexpr int kButtonPictureY = 110;

// The lowest byte is red, the next green and the third blue: 0x00FF8000 gives red 0, green 128 and
// blue 255.
wxColour ColourOf(std::uint32_t colourRef) {
    return wxColour(static_cast<unsigned char>(colourRef & 0xFF), static_cast<unsigned char>((colourRef >> 8) & 0xFF),
                    static_cast<unsigned char>((colourRef >> 16) & 0xFF));
}

wxColour ViewColourOf(PieceKind kind) { return kind == PieceKind::Empty ? *wxWHITE : ColourOf(KindColour(kind)); }

// The icon and its offset from the cell's corner for the pair kinds.
struct PairIcon {
    PieceKind kind;
    int iconId;
    int dx, dy;
};
constexpr std::array<PairIcon, 6> kPairIcons{{
    {PieceKind::HeartOutline, 167, 5, 2},
    {PieceKind::Heart, 179, 5, 2},
    {PieceKind::StarOutline, 178, 4, 1},
    {PieceKind::Star, 166, 4, 1},
    {PieceKind::FishOutline, 171, 4, 2},
    {PieceKind::Fish, 170, 4, 2},
}};

// Starts one pixel in from the cell's corner, so the grid lines already drawn along its top and
// left edges stay visible.
void FillCell(wxDC& dc, int x, int y, int colW, int rowH, const wxColour& colour) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour));
    dc.DrawRectangle(x + 1, y + 1, colW - 1, rowH - 1);
}

}  // namespace

BoardView::BoardView(wxWindow* parent, wxWindowID id, Board& board, const GameScreen& screen)
    : wxWindow(parent, id, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE), board_(board), screen_(screen) {
    // The paint handler draws the whole client area itself; without this style the system could
    // erase the background first and make the view flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Each bitmap takes the same index as its id in kIconIds, which DrawIcon relies on.
    for (std::size_t i = 0; i < kIconIds.size(); ++i) {
        icons_[i] = TransparentBitmap(ResourceImage(ResourceType::Icon, kIconIds[i]));
    }
    Bind(wxEVT_PAINT, &BoardView::OnPaint, this);
    Bind(wxEVT_SIZE, &BoardView::OnSize, this);
}

int BoardView::ViewOffset(int layoutIndex) { return layoutIndex == 0 ? 32 : layoutIndex == 1 ? 22 : 0; }

void BoardView::OnSize(wxSizeEvent& event) {
    const wxSize size = GetClientSize();
    board_.viewClientSize = platform::Size{size.GetWidth(), size.GetHeight()};
    // No erase is asked for, since the next paint covers everything.
    Refresh(false);
    event.Skip();
}

void BoardView::TakePicture() {
    // Painting runs on the window's thread, so waiting here for a long search to release the lock
    // would freeze the whole window.
    std::unique_lock lock(board_.boardLock, std::try_to_lock);
    if (!lock.owns_lock()) {
        return;
    }
    picture_.grid = board_.liveGrid;
    // This count bounds the loops that index the grid, so it is kept in range here once for all
    // drawing.
    picture_.columns = std::clamp(board_.columns, 0, kMaxColumns);
    picture_.layoutIndex = board_.layoutIndex;
    picture_.boardLeft = board_.boardLeft;
    picture_.loosePieces = board_.loosePieces;
}

void BoardView::OnPaint(wxPaintEvent&) {
    TakePicture();
    wxBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    // Cells keep an eighth of the width even when fewer columns are shown. The division drops the
    // remainder: a width of 180 gives 22-pixel columns and leaves 4 pixels over.
    const int colW = size.GetWidth() / kViewColumns;
    const int rowH = size.GetHeight() / kRows;
    const int offset = ViewOffset(picture_.layoutIndex);

    dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.Clear();
    // Grid lines one pixel wide, drawn as filled rectangles so that no
    // smoothing blurs them over two pixels.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    for (int i = 0; i <= kRows; ++i) {
        // The extra pixel reaches the last vertical line, which stands at columns * colW, and so
        // closes the corner.
        dc.DrawRectangle(offset, i * rowH, picture_.columns * colW + 1, 1);
    }
    for (int i = 0; i <= picture_.columns; ++i) {
        dc.DrawRectangle(offset + i * colW, 0, 1, kRows * rowH + 1);
    }

    const bool showHint = board_.showHint.load();
    if (screen_.showButtonImage.load()) {
        // This local shared pointer keeps the pixels alive while they are converted, even if the
        // screen reader replaces the picture meanwhile.
        const auto source = screen_.buttonImage.load();
        const wxBitmap& button = ButtonBitmap(source);
        if (button.IsOk()) {
            dc.DrawBitmap(button, kButtonPictureX, kButtonPictureY, true);
            if (showHint) {
                // Puts the icon's corner 4 pixels left of and 5 below the picture's middle: a 40
                // by 20 button has its middle at (76, 120), so the icon goes to (72, 125).
                DrawIcon(dc, kSourceArrow, 52 + button.GetWidth() / 2, 115 + button.GetHeight() / 2);
            }
        }
        // The button's picture stands in for the board, so no cells or move arrows are drawn with
        // it.
        return;
    }
    const bool clickMode = board_.clickMode.load();
    if (!clickMode) {
        DrawCells(dc, colW, rowH, offset);
    } else if (board_.looseScanned.load()) {
        DrawLoosePieces(dc, colW, rowH);
    }

    const platform::Point source = board_.sourceHint.load();
    const platform::Point target = board_.targetHint.load();
    // A negative coordinate in either point means there is no placed hint. Both points are
    // required even in click mode, where only the source arrow is drawn.
    const bool hintPlaced = source.x >= 0 && source.y >= 0 && target.x >= 0 && target.y >= 0;
    if (!board_.autoPlay.load() && showHint && hintPlaced) {
        DrawIcon(dc, kSourceArrow, source.x + offset + 3, source.y - 1);
        if (!clickMode) {
            DrawIcon(dc, kTargetArrow, target.x + offset + 3, target.y + 2);
        }
    }
}

void BoardView::DrawCells(wxDC& dc, int colW, int rowH, int offset) const {
    // The bubble is sized by the shorter side of the cell, so it does not stretch with the longer
    // one.
    const int m = std::min(colW, rowH);
    for (int r = 0; r < kRows; ++r) {
        for (int k = 0; k < picture_.columns; ++k) {
            const PieceKind kind = picture_.grid[r][k].kind;
            const int x = offset + k * colW;
            const int y = r * rowH;
            if (kind == PieceKind::Bubble) {
                dc.SetPen(*wxBLACK_PEN);
                dc.SetBrush(wxBrush(ViewColourOf(kind)));
                dc.DrawEllipse(x + 7, y + 1, m + 1 - 7, m - 1);
                continue;
            }
            // Kinds found in the table get an icon on a white cell; the rest, Empty included, are
            // filled with one plain colour.
            const auto pair = std::find_if(kPairIcons.begin(), kPairIcons.end(),
                                           [kind](const PairIcon& p) { return p.kind == kind; });
            if (pair != kPairIcons.end()) {
                FillCell(dc, x, y, colW, rowH, *wxWHITE);
                DrawIcon(dc, pair->iconId, x + pair->dx, y + pair->dy);
                continue;
            }
            FillCell(dc, x, y, colW, rowH, ViewColourOf(kind));
        }
    }
}

void BoardView::DrawLoosePieces(wxDC& dc, int colW, int rowH) const {
    const wxSize size = GetClientSize();
    for (const Cell& piece : picture_.loosePieces) {
        // Multiplying before dividing keeps the fraction: 180 pixels from the board's left in a
        // view 180 wide gives 180 * 180 / 360 = 90, while dividing first would give 0.
        const int left = (piece.pixelX - picture_.boardLeft) * size.GetWidth() / 360;
        const int top = piece.pixelY * size.GetHeight() / 480;
        FillCell(dc, left, top, colW, rowH, ViewColourOf(piece.kind));
    }
}

// The id must be one of kIconIds, because the position found is used as an index unchecked. An
// icon that failed to load is left out.
void BoardView::DrawIcon(wxDC& dc, int iconId, int x, int y) const {
    const auto found = std::find(kIconIds.begin(), kIconIds.end(), iconId);
    const wxBitmap& icon = icons_[static_cast<std::size_t>(found - kIconIds.begin())];
    if (icon.IsOk()) {
        dc.DrawBitmap(icon, x, y, true);
    }
}

const wxBitmap& BoardView::ButtonBitmap(const std::shared_ptr<const PixelBuffer>& picture) {
    // Comparing pointers is enough because buttonSource_ keeps the old buffer alive, so a new one
    // cannot turn up at the same address. Two null pointers also match and give the empty bitmap.
    if (picture == buttonSource_) {
        return buttonBitmap_;
    }
    buttonSource_ = picture;
    // Cleared first, so that a null or empty picture leaves an invalid bitmap, which OnPaint tests
    // with IsOk, and not the previous button.
    buttonBitmap_ = wxBitmap();
    if (!picture || !picture->HasPixels()) {
        return buttonBitmap_;
    }
    const platform::Size size = picture->Size();
    // The memory is not zeroed, as the loops below set each pixel.
    wxImage image(size.width, size.height, false);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const wxColour c = ColourOf(picture->PixelAt(x, y));
            image.SetRGB(x, y, c.Red(), c.Green(), c.Blue());
        }
    }
    buttonBitmap_ = TransparentBitmap(image);
    return buttonBitmap_;
}

}  // namespace quibblo
