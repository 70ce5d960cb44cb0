#pragma once

// Section and key names of the settings file, as stored.
namespace quibblo::settings {

inline constexpr char kOptionsSection[] = "OPTIONS";
inline constexpr char kAlwaysOnTop[] = "AlwaysOnTop";
inline constexpr char kAlwaysHint[] = "AlwaysHint";
inline constexpr char kMinimizeToTray[] = "MinimizeToTray";
inline constexpr char kAlwaysPlayAgain[] = "AlwaysPlayAgain";
inline constexpr char kPlayTime[] = "PlayTime";
inline constexpr char kNewGameIfStuck[] = "NewGameIfStuck";
inline constexpr char kPlaySoundStartup[] = "PlaySoundStartup2";
inline constexpr char kSoundFile[] = "SoundFile";
inline constexpr char kPlaySpeed[] = "PlaySpeed";
// How the move search chooses: "classic", "deep" or "unfiltered".
inline constexpr char kStrategy[] = "Strategy";
// The desktop backend on Linux: "auto" (the default), "x11" or "wayland";
// the command line's --backend goes first.
inline constexpr char kDesktopBackend[] = "Backend";
// Ends of the play-speed slider; read only, set by the user or an installer.
inline constexpr char kPlaySpeedMin[] = "PlaySpeedMin";
inline constexpr char kPlaySpeedMax[] = "PlaySpeedMax";
inline constexpr int kDefaultPlaySpeedMin = 300;
inline constexpr int kDefaultPlaySpeedMax = 5000;

inline constexpr char kWindowSection[] = "WINDOW";
inline constexpr char kExpanded[] = "EXPANDED";
inline constexpr int kDefaultExpanded = 1;
// Where the main window's top-left corner was when the program last ended.
inline constexpr char kLeft[] = "Left";
inline constexpr char kTop[] = "Top";

// What the Wayland desktop portal gave to restore the screen sharing the
// user chose, so that the next start need not ask again.
inline constexpr char kScreenCastSection[] = "SCREENCAST";
inline constexpr char kRestoreToken[] = "RestoreToken";

// Room name = address, one entry per item of the Rooms menu.
inline constexpr char kRoomsSection[] = "VantorDuzoroviRooms";

// The site the news ticker and the support links go to. Ours is a
// placeholder that never resolves; an installation sets the real one.
inline constexpr char kVendorSection[] = "VENDOR";
inline constexpr char kVendorSite[] = "Site";
inline constexpr char kDefaultVendorSite[] = "https://news.quibblo.invalid";

}  // namespace quibblo::settings
