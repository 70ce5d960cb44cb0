// The options dialog's Play button, heard through a PulseAudio server of the
// test's own.
#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "shell/dialogs/OptionsDialog.h"
#include "shell/sound/SoundPlayer.h"
#include "sound/SoundServer.h"

namespace quibblo {
namespace {

using testing::SoundServer;

// Returns the loudest 50 ms stretch heard while the action runs and for a second after it.
// Recording starts first so that the beginning of the sound is not lost.
double LoudestWhile(SoundServer& server, const std::function<void()>& action) {
    auto recording = server.Record();
    EXPECT_NE(recording, nullptr);
    if (!recording) {
        return 0;
    }
    action();
    // The action may return before the sound has been played, so recording goes on for a while.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    const auto loudness = testing::LoudnessPer50ms(recording->Stop());
    return loudness.empty() ? 0 : *std::max_element(loudness.begin(), loudness.end());
}

TEST(PlayButtonTest, PlaysTheSoundFieldsFileAndNothingForAnEmptyField) {
    std::string problem;
    const auto server = SoundServer::Start(problem);
    if (!server) {
        GTEST_SKIP() << "the test's own PulseAudio server did not start: " << problem;
    }
    // Set before the player and the dialog exist, so that a connection made by either goes to the
    // test's own server.
    setenv("PULSE_SERVER", server->Address().c_str(), 1);
    const auto tone = server->Folder() / "tone.wav";
    testing::WriteToneWave(tone, 440, 400);
    SoundPlayer player;
    ProgramOptions options;
    options.PlaySoundStartup2 = 1;
    OptionsDialog dialog(nullptr, options, {}, player);
    auto* field = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowById(OptionsDialog::kSoundFileId, &dialog));
    ASSERT_NE(field, nullptr);
    const auto pressPlay = [&] {
        wxCommandEvent event(wxEVT_BUTTON, OptionsDialog::kPlayId);
        dialog.GetEventHandler()->ProcessEvent(event);
    };

    // ChangeValue sends no text event, so Play has to read the field at the moment it is pressed.
    field->ChangeValue(tone.string());
    EXPECT_GT(LoudestWhile(*server, pressPlay), 2000) << "Play played nothing";
    field->ChangeValue("");
    EXPECT_LT(LoudestWhile(*server, pressPlay), 50) << "Play with an empty field played something";
    // The environment belongs to the whole process and would otherwise carry over into later
    // tests.
    unsetenv("PULSE_SERVER");
}

}  // namespace
}  // namespace quibblo
