/*
 * Turns a ProgramOptions into controls and back again. The constructor builds the controls, fills
 * them through ShowValues and sets which are enabled; Options later reads them over a copy of the
 * options the dialog was opened with. That copy supplies whatever the controls cannot express,
 * such as a list without a selection or a speed outside the slider's range. Default refills the
 * controls only, so Cancel still drops its effect as long as the caller reads Options after OK
 * alone.
 */
#include "shell/dialogs/OptionsDialog.h"

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <array>

#include "shell/skin/SkinPicture.h"
#include "shell/sound/SoundPlayer.h"

namespace quibblo {
namespace {

constexpr int kBrowseIcon = 137;
constexpr int kPlayIcon = 138;

// PlayTime is stored as an index into this list: 0 is "never stop" and 3 is "4 hours". Reordering
// the entries or inserting one before the end changes the meaning of stored options.
constexpr std::array<const char*, 7> kPlayTimes{"never stop", "1 hour",   "2 hours", "4 hours",
                                                "8 hours",    "16 hours", "24 hours"};

// The move searches the list offers: the name stored in the settings and
// the words shown.
struct StrategyEntry {
    const char* name;
    const char* shown;
};
// The list box is filled in this order, so a selection index is also an index here. The settings
// hold the name, not the index, so entries can be reordered as long as their names stay.
constexpr std::array<StrategyEntry, 2> kStrategies{
    {{"classic", "classic"}, {"deep", "deep (looks three moves ahead)"}}};

// Makes a button with a 16 by 16 picture. If the icon cannot be loaded, a bitmap of the same size
// takes its place, so the button still exists with its id and tooltip.
wxBitmapButton* IconButton(wxWindow* parent, int id, int iconId, const wxString& tip) {
    const wxImage icon = ResourceImage(ResourceType::Icon, iconId);
    const wxBitmap bitmap = icon.IsOk() ? TransparentBitmap(icon.Scale(16, 16)) : wxBitmap(16, 16);
    auto* button = new wxBitmapButton(parent, id, bitmap);
    button->SetToolTip(tip);
    return button;
}

}  // namespace

// The options and the scale are copied, but the player is held by reference and must outlive the
// dialog. Build comes first because the two calls after it use the control pointers it sets.
OptionsDialog::OptionsDialog(wxWindow* parent, const ProgramOptions& options, const PlaySpeedScale& scale,
                             SoundPlayer& player)
    : wxDialog(parent, wxID_ANY, "Program Options"), opened_(options), scale_(scale), player_(player) {
    Build();
    ShowValues(options);
    ApplyEnableRules();

    // Command events travel up from a control to its dialog, so binding here with the control's id
    // is enough, though the controls sit inside static boxes.
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { ApplyEnableRules(); }, kAlwaysPlayAgainId);
    Bind(
        wxEVT_CHECKBOX, [this](wxCommandEvent&) { ApplyEnableRules(); }, kPlaySoundStartupId);
    Bind(wxEVT_BUTTON, &OptionsDialog::OnPlay, this, kPlayId);
    Bind(wxEVT_BUTTON, &OptionsDialog::OnBrowse, this, kBrowseId);
    Bind(wxEVT_BUTTON, &OptionsDialog::OnDefault, this, kDefaultId);
}

// Creates the controls group by group, then stacks the groups in one vertical sizer. Grouped
// controls are children of their static box rather than of the dialog. The values come later, from
// ShowValues.
void OptionsDialog::Build() {
    constexpr int kGap = 6;
    auto* game = new wxStaticBoxSizer(wxVERTICAL, this, "Game");
    wxWindow* gameBox = game->GetStaticBox();
    alwaysOnTop_ = new wxCheckBox(gameBox, kAlwaysOnTopId, "Always on top");
    alwaysHint_ = new wxCheckBox(gameBox, kAlwaysHintId, "Always hint");
    minimizeToTray_ = new wxCheckBox(gameBox, kMinimizeToTrayId, "Minimize to tray");
    for (wxWindow* box : {static_cast<wxWindow*>(alwaysOnTop_), static_cast<wxWindow*>(alwaysHint_),
                          static_cast<wxWindow*>(minimizeToTray_)}) {
        game->Add(box, 0, wxALL, 2);
    }

    auto* autoPlay = new wxStaticBoxSizer(wxVERTICAL, this, "Auto Play");
    wxWindow* autoBox = autoPlay->GetStaticBox();
    alwaysPlayAgain_ = new wxCheckBox(autoBox, kAlwaysPlayAgainId, "Always play again");
    auto* playTimeRow = new wxBoxSizer(wxHORIZONTAL);
    auto* playTimeLabel = new wxStaticText(autoBox, wxID_ANY, "Play Time:");
    wxArrayString times;
    for (const char* entry : kPlayTimes) {
        times.Add(entry);
    }
    playTime_ = new wxChoice(autoBox, kPlayTimeId, wxDefaultPosition, wxDefaultSize, times);
    playTimeRow->Add(playTimeLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kGap);
    playTimeRow->Add(playTime_, 1, wxALIGN_CENTER_VERTICAL);
    newGameIfStuck_ = new wxCheckBox(autoBox, kNewGameIfStuckId, "New game if stuck");
    auto* strategyRow = new wxBoxSizer(wxHORIZONTAL);
    auto* strategyLabel = new wxStaticText(autoBox, wxID_ANY, "Search:");
    wxArrayString strategies;
    for (const StrategyEntry& entry : kStrategies) {
        strategies.Add(entry.shown);
    }
    strategy_ = new wxChoice(autoBox, kStrategyId, wxDefaultPosition, wxDefaultSize, strategies);
    strategy_->SetToolTip("How the move search chooses: classic, or deep, which plays out three moves");
    strategyRow->Add(strategyLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kGap);
    strategyRow->Add(strategy_, 1, wxALIGN_CENTER_VERTICAL);
    autoPlay->Add(alwaysPlayAgain_, 0, wxALL, 2);
    autoPlay->Add(playTimeRow, 0, wxALL | wxEXPAND, 2);
    autoPlay->Add(newGameIfStuck_, 0, wxALL, 2);
    autoPlay->Add(strategyRow, 0, wxALL | wxEXPAND, 2);

    auto* topRow = new wxBoxSizer(wxHORIZONTAL);
    topRow->Add(game, 1, wxEXPAND | wxRIGHT, kGap);
    topRow->Add(autoPlay, 1, wxEXPAND);

    auto* sound = new wxStaticBoxSizer(wxVERTICAL, this, "Sound");
    wxWindow* soundBox = sound->GetStaticBox();
    playSoundStartup_ = new wxCheckBox(soundBox, kPlaySoundStartupId, "Play sound on startup");
    // Scrolls sideways for a long path.
    soundFile_ = new wxTextCtrl(soundBox, kSoundFileId, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_DONTWRAP);
    play_ = IconButton(soundBox, kPlayId, kPlayIcon, "Play");
    browse_ = IconButton(soundBox, kBrowseId, kBrowseIcon, "Browse");
    auto* fileRow = new wxBoxSizer(wxHORIZONTAL);
    fileRow->Add(soundFile_, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, kGap);
    fileRow->Add(play_, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    fileRow->Add(browse_, 0, wxALIGN_CENTER_VERTICAL);
    sound->Add(playSoundStartup_, 0, wxALL, 2);
    sound->Add(fileRow, 0, wxALL | wxEXPAND, 2);

    auto* speed = new wxStaticBoxSizer(wxHORIZONTAL, this, "Play Speed");
    wxWindow* speedBox = speed->GetStaticBox();
    auto* fast = new wxStaticText(speedBox, wxID_ANY, "fast");
    // The minimum is only a starting position until ShowValues sets the real one. It lies at the
    // "fast" end, so larger speed values mean slower play.
    playSpeed_ = new wxSlider(speedBox, kPlaySpeedId, scale_.min, scale_.min, scale_.max, wxDefaultPosition,
                              wxDefaultSize, wxSL_HORIZONTAL | wxSL_AUTOTICKS | wxSL_BOTH);
    playSpeed_->SetTickFreq(scale_.tickStep);
    playSpeed_->SetLineSize(scale_.lineStep);
    playSpeed_->SetPageSize(scale_.pageStep);
    auto* slow = new wxStaticText(speedBox, wxID_ANY, "slow");
    speed->Add(fast, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);
    speed->Add(playSpeed_, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, kGap);
    speed->Add(slow, 0, wxALIGN_CENTER_VERTICAL | wxALL, 2);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* ok = new wxButton(this, wxID_OK, "OK");
    ok->SetDefault();
    buttons->Add(ok, 1, wxRIGHT, kGap);
    buttons->Add(new wxButton(this, wxID_CANCEL, "Cancel"), 1, wxRIGHT, kGap);
    buttons->Add(new wxButton(this, kDefaultId, "Default"), 1);

    auto* all = new wxBoxSizer(wxVERTICAL);
    all->Add(topRow, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 2 * kGap);
    all->Add(sound, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 2 * kGap);
    all->Add(speed, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 2 * kGap);
    all->Add(buttons, 0, wxEXPAND | wxALL, 2 * kGap);
    // The first fit gives the size the controls need, which the minimum below is computed from:
    // that height, and that width or 420 DIP, whichever is greater.
    SetSizerAndFit(all);
    // Room for a path of some length in the sound field.
    SetMinSize(wxSize(std::max(GetSize().GetWidth(), FromDIP(420)), GetSize().GetHeight()));
    Fit();
    alwaysOnTop_->SetFocus();
}

// Puts the given options into the controls, for the constructor and for Default. It does not touch
// `opened_`, and setting a check box from code sends no event, so the caller must run
// ApplyEnableRules afterwards.
void OptionsDialog::ShowValues(const ProgramOptions& options) {
    alwaysOnTop_->SetValue(options.AlwaysOnTop != 0);
    alwaysHint_->SetValue(options.AlwaysHint != 0);
    minimizeToTray_->SetValue(options.MinimizeToTray != 0);
    alwaysPlayAgain_->SetValue(options.AlwaysPlayAgain != 0);
    // Valid indexes run from 0 to 6. A value such as 7 or -1 leaves the list without a selection,
    // and Options then keeps the opened value.
    const bool listed = options.PlayTime >= 0 && options.PlayTime < static_cast<int>(kPlayTimes.size());
    playTime_->SetSelection(listed ? options.PlayTime : wxNOT_FOUND);
    newGameIfStuck_->SetValue(options.NewGameIfStuck != 0);
    const auto strategy = std::find_if(kStrategies.begin(), kStrategies.end(),
                                       [&](const StrategyEntry& entry) { return options.Strategy == entry.name; });
    strategy_->SetSelection(strategy != kStrategies.end() ? static_cast<int>(strategy - kStrategies.begin())
                                                          : wxNOT_FOUND);
    playSoundStartup_->SetValue(options.PlaySoundStartup2 != 0);
    // ChangeValue, unlike SetValue, sends no text event.
    soundFile_->ChangeValue(wxString::FromUTF8(options.SoundFile));
    // A speed outside the slider's range shows at the nearer end; it stays
    // as it was unless the slider is moved.
    shownSpeed_ = {std::clamp(options.PlaySpeed, scale_.min, scale_.max), options.PlaySpeed};
    playSpeed_->SetValue(shownSpeed_.position);
}

// Starts from the opened options, so any member without a control here comes back unchanged. The
// check boxes are written back as 0 or 1, whatever nonzero number was there before.
ProgramOptions OptionsDialog::Options() const {
    ProgramOptions options = opened_;
    options.AlwaysOnTop = alwaysOnTop_->GetValue() ? 1 : 0;
    options.AlwaysHint = alwaysHint_->GetValue() ? 1 : 0;
    options.MinimizeToTray = minimizeToTray_->GetValue() ? 1 : 0;
    options.AlwaysPlayAgain = alwaysPlayAgain_->GetValue() ? 1 : 0;
    if (const int time = playTime_->GetSelection(); time != wxNOT_FOUND) {
        options.PlayTime = time;
    }
    options.NewGameIfStuck = newGameIfStuck_->GetValue() ? 1 : 0;
    options.PlaySoundStartup2 = playSoundStartup_->GetValue() ? 1 : 0;
    options.SoundFile = soundFile_->GetValue().utf8_string();
    // With a slider range of 1 to 10, a speed of 25 is shown at 10. If the slider stands at 10
    // when read, the result is 25; at 9 it is 9. Without this, pressing OK would clamp a speed the
    // user never touched.
    options.PlaySpeed = playSpeed_->GetValue() == shownSpeed_.position ? shownSpeed_.speed : playSpeed_->GetValue();
    if (const int strategy = strategy_->GetSelection(); strategy != wxNOT_FOUND) {
        options.Strategy = kStrategies.at(static_cast<std::size_t>(strategy)).name;
    }
    return options;
}

// Play time depends on "Always play again", the sound field and its buttons on "Play sound on
// startup". A disabled control keeps its value, and Options still reads it, so switching a box off
// and on loses nothing.
void OptionsDialog::ApplyEnableRules() {
    playTime_->Enable(alwaysPlayAgain_->GetValue());
    const bool sound = playSoundStartup_->GetValue();
    soundFile_->Enable(sound);
    play_->Enable(sound);
    browse_->Enable(sound);
}

// Plays what the field holds now, before any OK. The text goes through SoundFilePath first, and an
// empty result plays nothing.
void OptionsDialog::OnPlay(wxCommandEvent&) {
    const std::string path = SoundFilePath(soundFile_->GetValue().utf8_string());
    if (!path.empty()) {
        player_.Play(path);
    }
}

void OptionsDialog::OnBrowse(wxCommandEvent&) {
    // The same resolved path that Play uses sets the chooser's starting folder and file name.
    const wxFileName current(wxString::FromUTF8(SoundFilePath(soundFile_->GetValue().utf8_string())));
    wxFileDialog chooser(this, "Choose a sound file", current.GetPath(), current.GetFullName(),
                         "Wave files (*.wav)|*.wav;*.WAV|All files|*", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (chooser.ShowModal() == wxID_OK) {
        soundFile_->ChangeValue(chooser.GetPath());
        // With the cursor at the end, a path too long for the field shows its file name rather
        // than its first folders.
        soundFile_->SetInsertionPointEnd();
    }
}

// Shows the values of a default-constructed ProgramOptions. Members without a control are not
// reset, because Options takes them from `opened_`.
void OptionsDialog::OnDefault(wxCommandEvent&) {
    ShowValues(ProgramOptions{});
    ApplyEnableRules();
}

}  // namespace quibblo
