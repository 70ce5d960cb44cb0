#pragma once

#include <wx/dialog.h>

#include "shell/ProgramOptions.h"
#include "shell/SettingsFile.h"

class wxBitmapButton;
class wxCheckBox;
class wxChoice;
class wxSlider;
class wxTextCtrl;

namespace quibblo {

class SoundPlayer;

// The ends and steps of the play-speed slider, in milliseconds.
struct PlaySpeedScale {
    int min = 300;
    int max = 5000;
    int tickStep = 250;
    int lineStep = 250;
    int pageStep = 1000;
};

// The slider's scale as the settings give it: PlaySpeedMin and PlaySpeedMax,
// ticks and arrow-key steps of a twentieth of the maximum, page steps of a
// fifth. Ends in the wrong order are swapped; steps are at least 1.
PlaySpeedScale ReadPlaySpeedScale(const SettingsFile& config);

// The "Program Options" dialog: edits a copy of the options and hands it
// back after OK. It writes nothing itself; Play plays the sound field's file.
class OptionsDialog final : public wxDialog {
public:
    // Control ids: the check boxes, the list, the sound field and its two
    // buttons, the slider, and "Default".
    enum : int {
        kAlwaysOnTopId = 1015,
        kAlwaysHintId = 1016,
        kMinimizeToTrayId = 1017,
        kAlwaysPlayAgainId = 1018,
        kNewGameIfStuckId = 1019,
        kPlaySoundStartupId = 1020,
        kSoundFileId = 1021,
        kPlayId = 1022,
        kBrowseId = 1023,
        kPlayTimeId = 1024,
        kPlaySpeedId = 1025,
        kDefaultId = 1014,
    };

    OptionsDialog(wxWindow* parent, const ProgramOptions& options, const PlaySpeedScale& scale, SoundPlayer& player);

    // The values the controls show; after OK, the edited options. The play
    // time reads -1 while the list has no selection.
    ProgramOptions Options() const;

private:
    void Build();
    void ShowValues(const ProgramOptions& options);
    void ApplyEnableRules();
    void OnPlay(wxCommandEvent& event);
    void OnBrowse(wxCommandEvent& event);
    void OnDefault(wxCommandEvent& event);

    PlaySpeedScale scale_;
    SoundPlayer& player_;
    wxCheckBox* alwaysOnTop_ = nullptr;
    wxCheckBox* alwaysHint_ = nullptr;
    wxCheckBox* minimizeToTray_ = nullptr;
    wxCheckBox* alwaysPlayAgain_ = nullptr;
    wxChoice* playTime_ = nullptr;
    wxCheckBox* newGameIfStuck_ = nullptr;
    wxCheckBox* playSoundStartup_ = nullptr;
    wxTextCtrl* soundFile_ = nullptr;
    wxBitmapButton* play_ = nullptr;
    wxBitmapButton* browse_ = nullptr;
    wxSlider* playSpeed_ = nullptr;
};

}  // namespace quibblo
