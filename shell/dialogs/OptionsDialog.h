#pragma once

#include <wx/dialog.h>

#include "shell/PlaySpeedScale.h"
#include "shell/ProgramOptions.h"

class wxBitmapButton;
class wxCheckBox;
class wxChoice;
class wxSlider;
class wxTextCtrl;

namespace quibblo {

class SoundPlayer;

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
        kStrategyId = 1026,
        kDefaultId = 1014,
    };

    OptionsDialog(wxWindow* parent, const ProgramOptions& options, const PlaySpeedScale& scale, SoundPlayer& player);

    // The values the controls show; after OK, the edited options. A list
    // without a selection (a strategy the list does not offer) gives the
    // value the dialog was opened with.
    ProgramOptions Options() const;

private:
    void Build();
    void ShowValues(const ProgramOptions& options);
    void ApplyEnableRules();
    void OnPlay(wxCommandEvent& event);
    void OnBrowse(wxCommandEvent& event);
    void OnDefault(wxCommandEvent& event);

    ProgramOptions opened_;
    PlaySpeedScale scale_;
    // Where the slider was put and the speed it stands for.
    struct ShownSpeed {
        int position = 0;
        int speed = 0;
    } shownSpeed_;
    SoundPlayer& player_;
    wxCheckBox* alwaysOnTop_ = nullptr;
    wxCheckBox* alwaysHint_ = nullptr;
    wxCheckBox* minimizeToTray_ = nullptr;
    wxCheckBox* alwaysPlayAgain_ = nullptr;
    wxChoice* playTime_ = nullptr;
    wxChoice* strategy_ = nullptr;
    wxCheckBox* newGameIfStuck_ = nullptr;
    wxCheckBox* playSoundStartup_ = nullptr;
    wxTextCtrl* soundFile_ = nullptr;
    wxBitmapButton* play_ = nullptr;
    wxBitmapButton* browse_ = nullptr;
    wxSlider* playSpeed_ = nullptr;
};

}  // namespace quibblo
