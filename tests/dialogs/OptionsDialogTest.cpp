/*
 * Checks that the options dialog shows the options it is given and hands them back through
 * Options(). The tests open a dialog on a ProgramOptions value, change controls directly or
 * through hand-made events, and compare what comes back. They also cover which controls are
 * enabled, the Default button, and the slider's scale as read from a settings file.
 */
#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <fstream>

#include "shell/dialogs/OptionsDialog.h"
#include "shell/sound/SoundPlayer.h"
#include "support/TemporaryFolder.h"

namespace quibblo {
namespace {

// Looks up a control among the dialog's descendants. A missing id and a control of another type
// both give null, which is recorded as a failure but still returned, since the ASSERT macros
// cannot be used in a function that returns a value.
template <typename Control>
Control* Find(wxWindow& dialog, int id) {
    auto* control = dynamic_cast<Control*>(wxWindow::FindWindowById(id, &dialog));
    EXPECT_NE(control, nullptr) << "no control " << id;
    return control;
}

// Clicks a check box as the user does: the value flips and the box tells.
void Click(wxCheckBox& box) {
    // SetValue sends no event, so without the one built below the dialog would not learn of the
    // change and its enable rules would not run.
    box.SetValue(!box.GetValue());
    wxCommandEvent event(wxEVT_CHECKBOX, box.GetId());
    event.SetEventObject(&box);
    event.SetInt(box.GetValue() ? 1 : 0);
    box.GetEventHandler()->ProcessEvent(event);
}

// Hands the button event straight to the dialog's handler; the button only appears as the event's
// source and is not itself pressed.
void Press(wxWindow& dialog, int id) {
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(wxWindow::FindWindowById(id, &dialog));
    dialog.GetEventHandler()->ProcessEvent(event);
}

class OptionsDialogTest : public ::testing::Test {
protected:
    std::unique_ptr<OptionsDialog> Open(const ProgramOptions& options, const PlaySpeedScale& scale = {}) {
        auto dialog = std::make_unique<OptionsDialog>(nullptr, options, scale, player_);
        return dialog;
    }
    // Being a member of the fixture, the player outlives the dialogs, which are local to each test
    // body.
    SoundPlayer player_;
};

TEST_F(OptionsDialogTest, ShowsTheOptionsItWasGivenAndHandsThemBack) {
    ProgramOptions options;
    options.AlwaysOnTop = 0;
    options.MinimizeToTray = 1;
    options.PlayTime = 3;
    options.PlaySoundStartup2 = 1;
    options.SoundFile = "sounds/chime.wav";
    options.PlaySpeed = 1250;
    auto dialog = Open(options);
    EXPECT_EQ(dialog->GetTitle(), "Program Options");
    EXPECT_FALSE(Find<wxCheckBox>(*dialog, OptionsDialog::kAlwaysOnTopId)->GetValue());
    // PlayTime is a position in the list, not a number of hours: 3 is the fourth entry.
    EXPECT_EQ(Find<wxChoice>(*dialog, OptionsDialog::kPlayTimeId)->GetStringSelection(), "4 hours");
    EXPECT_EQ(Find<wxTextCtrl>(*dialog, OptionsDialog::kSoundFileId)->GetValue(), "sounds/chime.wav");
    EXPECT_EQ(dialog->Options(), options);
}

TEST_F(OptionsDialogTest, ThePlayTimeListHoldsTheSevenLimitsInOrder) {
    auto dialog = Open({});
    wxChoice* list = Find<wxChoice>(*dialog, OptionsDialog::kPlayTimeId);
    const char* kEntries[] = {"never stop", "1 hour", "2 hours", "4 hours", "8 hours", "16 hours", "24 hours"};
    ASSERT_EQ(list->GetCount(), 7u);
    for (unsigned i = 0; i < 7; ++i) {
        EXPECT_EQ(list->GetString(i), kEntries[i]);
    }
}

// Values that the controls cannot show are shown at the nearest place and
// handed back as they came while the user leaves their control alone, so
// that OK does not rewrite what the user never touched.
TEST_F(OptionsDialogTest, ValuesTheControlsCannotShowComeBackUnlessChanged) {
    // PlayTime 9 and -1 lie outside positions 0 to 6 and leave the list without a selection, as
    // unknown strategy names do. Speeds 50 and 9000 are shown at the ends of the default scale,
    // 300 and 5000. The last row holds values that the controls can show, for comparison.
    const struct {
        int playTime, playSpeed;
        const char* strategy;
        const char* shownTime;
        int shownSpeed;
        const char* shownStrategy;
    } kCases[] = {
        {9, 50, "unfiltered", "", 300, ""},
        {-1, 9000, "no such search", "", 5000, ""},
        {6, 300, "deep", "24 hours", 300, "deep (looks three moves ahead)"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.strategy);
        ProgramOptions options;
        options.PlayTime = c.playTime;
        options.PlaySpeed = c.playSpeed;
        options.Strategy = c.strategy;
        auto dialog = Open(options);
        EXPECT_EQ(Find<wxChoice>(*dialog, OptionsDialog::kPlayTimeId)->GetStringSelection(), c.shownTime);
        EXPECT_EQ(Find<wxSlider>(*dialog, OptionsDialog::kPlaySpeedId)->GetValue(), c.shownSpeed);
        EXPECT_EQ(Find<wxChoice>(*dialog, OptionsDialog::kStrategyId)->GetStringSelection(), c.shownStrategy);
        // With a speed of 50 the slider stands at 300, yet 50 must come back, so Options() cannot
        // simply copy what the controls show.
        EXPECT_EQ(dialog->Options(), options);
    }
}

TEST_F(OptionsDialogTest, TheSearchListChoosesTheStrategyByItsStoredName) {
    auto dialog = Open({});
    wxChoice* list = Find<wxChoice>(*dialog, OptionsDialog::kStrategyId);
    EXPECT_EQ(list->GetStringSelection(), "classic");
    // Neither SetSelection nor the slider's SetValue sends an event, so Options() has to notice
    // the change from the control's state when it is called.
    list->SetSelection(1);
    EXPECT_EQ(dialog->Options().Strategy, "deep");
    Find<wxSlider>(*dialog, OptionsDialog::kPlaySpeedId)->SetValue(1000);
    EXPECT_EQ(dialog->Options().PlaySpeed, 1000);
    Press(*dialog, OptionsDialog::kDefaultId);
    EXPECT_EQ(dialog->Options().Strategy, "classic");
}

TEST_F(OptionsDialogTest, EnableRulesFollowTheirCheckBoxesAtOnce) {
    // Each of the four combinations is checked as opened and again after one click on each box, so
    // both rules are seen switching on and off, independently of each other.
    for (const int playAgain : {0, 1}) {
        for (const int sound : {0, 1}) {
            ProgramOptions options;
            options.AlwaysPlayAgain = playAgain;
            options.PlaySoundStartup2 = sound;
            auto dialog = Open(options);
            wxWindow* list = Find<wxWindow>(*dialog, OptionsDialog::kPlayTimeId);
            const std::array<wxWindow*, 3> soundControls{Find<wxWindow>(*dialog, OptionsDialog::kSoundFileId),
                                                         Find<wxWindow>(*dialog, OptionsDialog::kPlayId),
                                                         Find<wxWindow>(*dialog, OptionsDialog::kBrowseId)};
            EXPECT_EQ(list->IsEnabled(), playAgain == 1);
            for (wxWindow* control : soundControls) {
                EXPECT_EQ(control->IsEnabled(), sound == 1) << control->GetId();
            }
            Click(*Find<wxCheckBox>(*dialog, OptionsDialog::kAlwaysPlayAgainId));
            Click(*Find<wxCheckBox>(*dialog, OptionsDialog::kPlaySoundStartupId));
            EXPECT_EQ(list->IsEnabled(), playAgain == 0);
            for (wxWindow* control : soundControls) {
                EXPECT_EQ(control->IsEnabled(), sound == 0) << control->GetId();
            }
        }
    }
}

TEST_F(OptionsDialogTest, DefaultShowsTheDefaultOptionsWithTheirEnableRules) {
    ProgramOptions options;
    options.AlwaysOnTop = 0;
    options.AlwaysHint = 0;
    options.MinimizeToTray = 1;
    options.AlwaysPlayAgain = 0;
    options.PlayTime = 5;
    options.NewGameIfStuck = 0;
    options.PlaySoundStartup2 = 1;
    options.SoundFile = "/tmp/other.wav";
    options.PlaySpeed = 2000;
    auto dialog = Open(options);
    // The dialog opened with the time list disabled and the sound controls enabled. Default must
    // reverse both, which shows that the enable rules run again and not just the values.
    Press(*dialog, OptionsDialog::kDefaultId);
    EXPECT_EQ(dialog->Options(), ProgramOptions{});
    EXPECT_EQ(Find<wxChoice>(*dialog, OptionsDialog::kPlayTimeId)->GetStringSelection(), "never stop");
    EXPECT_TRUE(Find<wxWindow>(*dialog, OptionsDialog::kPlayTimeId)->IsEnabled());
    EXPECT_FALSE(Find<wxWindow>(*dialog, OptionsDialog::kSoundFileId)->IsEnabled());
    EXPECT_EQ(Find<wxSlider>(*dialog, OptionsDialog::kPlaySpeedId)->GetValue(), 800);
}

TEST_F(OptionsDialogTest, TheSliderTakesItsScaleFromTheSettings) {
    const struct {
        const char* settings;
        PlaySpeedScale scale;
    } kCases[] = {
        {"", {300, 5000, 250, 250, 1000}},
        {"[OPTIONS]\nPlaySpeedMin=100\nPlaySpeedMax=1000\n", {100, 1000, 50, 50, 200}},
        // Ends in the wrong order are swapped.
        {"[OPTIONS]\nPlaySpeedMin=2000\nPlaySpeedMax=400\n", {400, 2000, 100, 100, 400}},
        // Ends past a tenth of a second or a minute are brought to them.
        {"[OPTIONS]\nPlaySpeedMin=-5\nPlaySpeedMax=99999999999999999999\n", {100, 60000, 3000, 3000, 12000}},
    };
    testing::TemporaryFolder folder;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.settings);
        const auto file = folder.Path() / "Duzorovi.ini";
        // Opening the stream empties the file left by the previous case, and the temporary stream
        // is closed at the end of this statement, so the text is on disk before Read() runs.
        std::ofstream(file) << c.settings;
        const PlaySpeedScale scale = ReadPlaySpeedScale(SettingsFile(SettingsLocation{file, {}}).Read());
        EXPECT_EQ(scale.min, c.scale.min);
        EXPECT_EQ(scale.max, c.scale.max);
        EXPECT_EQ(scale.tickStep, c.scale.tickStep);
        EXPECT_EQ(scale.lineStep, c.scale.lineStep);
        EXPECT_EQ(scale.pageStep, c.scale.pageStep);
        auto dialog = Open({}, scale);
        wxSlider* slider = Find<wxSlider>(*dialog, OptionsDialog::kPlaySpeedId);
        EXPECT_EQ(slider->GetMin(), scale.min);
        EXPECT_EQ(slider->GetMax(), scale.max);
        EXPECT_EQ(slider->GetLineSize(), scale.lineStep);
        EXPECT_EQ(slider->GetPageSize(), scale.pageStep);
    }
}

}  // namespace
}  // namespace quibblo
