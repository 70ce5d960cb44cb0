#pragma once

#include <array>
#include <string_view>

#include "engine/StatusTexts.h"
#include "platform/Geometry.h"

namespace quibblo {

// Bitmap resources of the game's screens. Screen templates are compared at
// fixed game-area points; anchor templates are searched for in the window.
namespace ScreenResource {
inline constexpr int Anchor = 223;             // 11 x 11, the game's anchor picture
inline constexpr int AnchorButtonLeft = 225;   // 7 x 23, left edge of the dark dialog button
inline constexpr int AnchorButtonRight = 224;  // 8 x 23, a variant of that edge
inline constexpr int ScoreScreen = 136;
inline constexpr int ScorePlayAgain = 137;
inline constexpr int ScorePlayAgainSmall = 204;
inline constexpr int PlayingBoard = 138;
inline constexpr int ClickModeBoard = 196;
inline constexpr int ClickModeBand = 197;
inline constexpr int ButtonPlay = 578;
inline constexpr int ButtonOk = 579;
inline constexpr int ButtonYes = 580;
inline constexpr int ButtonResume = 581;
}  // namespace ScreenResource

// The screens the game shows, as the screen handler last recognised them.
enum class ScreenKind { None, Splash, Message, NewGamePrompt, Resume, Score, Board, ClickModeBoard, Unrecognised };

// A short name of the screen for people reading tool output and logs.
constexpr std::string_view ScreenKindName(ScreenKind kind) {
    switch (kind) {
        case ScreenKind::None: return "none";
        case ScreenKind::Splash: return "splash";
        case ScreenKind::Message: return "message";
        case ScreenKind::NewGamePrompt: return "new-game";
        case ScreenKind::Resume: return "resume";
        case ScreenKind::Score: return "score";
        case ScreenKind::Board: return "board";
        case ScreenKind::ClickModeBoard: return "click-mode-board";
        case ScreenKind::Unrecognised: return "unrecognised";
    }
    return "none";
}

// What a recognised dialog screen does to the game-over bookkeeping.
enum class GameOverRule { Keep, ClearWhenAlwaysPlayAgain };

// A screen with one button: recognised by a template at a game-area point,
// handled by showing the button's picture and pressing it.
struct DialogScreen {
    ScreenKind kind;
    int templateId;
    platform::Point at;
    std::string_view status;
    int buttonImage;
    platform::Point click;
    GameOverRule gameOver;
};

// Tested in this order; the first that matches decides.
inline constexpr std::array<DialogScreen, 9> kDialogScreens = {{
    {ScreenKind::Splash,
     147,
     {245, 346},
     StatusText::ShowingSplash,
     ScreenResource::ButtonPlay,
     {300, 364},
     GameOverRule::Keep},
    {ScreenKind::Message,
     134,
     {205, 147},
     StatusText::ShowingWindow,
     ScreenResource::ButtonOk,
     {290, 352},
     GameOverRule::ClearWhenAlwaysPlayAgain},
    {ScreenKind::NewGamePrompt,
     135,
     {184, 213},
     StatusText::StartingNewGame,
     ScreenResource::ButtonYes,
     {250, 286},
     GameOverRule::ClearWhenAlwaysPlayAgain},
    {ScreenKind::NewGamePrompt,
     180,
     {231, 277},
     StatusText::StartingNewGame,
     ScreenResource::ButtonYes,
     {253, 285},
     GameOverRule::ClearWhenAlwaysPlayAgain},
    {ScreenKind::Message,
     148,
     {274, 272},
     StatusText::ShowingWindow,
     ScreenResource::ButtonOk,
     {289, 279},
     GameOverRule::Keep},
    {ScreenKind::Message,
     153,
     {274, 344},
     StatusText::ShowingWindow,
     ScreenResource::ButtonOk,
     {292, 354},
     GameOverRule::Keep},
    {ScreenKind::Resume,
     149,
     {246, 282},
     StatusText::ShowingWindow,
     ScreenResource::ButtonResume,
     {290, 290},
     GameOverRule::Keep},
    {ScreenKind::Message,
     173,
     {275, 198},
     StatusText::ShowingWindow,
     ScreenResource::ButtonOk,
     {295, 210},
     GameOverRule::Keep},
    {ScreenKind::Message,
     189,
     {286, 226},
     StatusText::ShowingWindow,
     ScreenResource::ButtonOk,
     {290, 230},
     GameOverRule::Keep},
}};

// The score screen's template and its two fixed play-again buttons.
inline constexpr platform::Point kScoreScreenAt{211, 172};
inline constexpr platform::Point kScorePlayAgainAt{258, 332};
inline constexpr platform::Point kScorePlayAgainClick{300, 285};
inline constexpr platform::Point kScorePlayAgainSmallAt{257, 330};
inline constexpr platform::Point kScorePlayAgainSmallClick{295, 340};

// The way from a playing board to a new game: the board's pause button,
// then the pause dialog's new-game button, which brings the new-game prompt.
inline constexpr platform::Point kPauseButtonClick{632, 458};
inline constexpr platform::Point kPausedNewGameClick{290, 318};

// The playing board, normal and click mode (both templates must match).
inline constexpr platform::Point kPlayingBoardAt{586, 9};
inline constexpr platform::Point kClickModeBoardAt{592, 10};
inline constexpr platform::Point kClickModeBandAt{117, 296};

}  // namespace quibblo
