#pragma once

namespace quibblo::sim {

// The screens of the demo game.
enum class Screen {
    Splash,           // title picture with a PLAY button
    LevelIntro,       // message window before each level (OK)
    Playing,          // the board
    LevelComplete,    // message window after a level (OK)
    BonusIntro,       // message window before the loose-piece round (OK)
    LooseRound,       // the loose-piece round, played by clicks
    BonusResult,      // message window after the loose-piece round (OK)
    PairNotice,       // message window after the first pair bonus of a game (OK)
    Paused,           // the resume dialog (RESUME)
    ScoreUpper,       // score screen, PLAY AGAIN button in the middle
    ScoreLower,       // score screen, NEW GAME button lower down
    ScoreDark,        // score screen with the dark button at the top right
    NewGamePrompt,    // "start a new game?" (YES / NO)
    PlayAgainPrompt,  // "play again?" (YES / NO)
};

inline constexpr int kScreenCount = 14;

const char* ScreenName(Screen s);

}  // namespace quibblo::sim
