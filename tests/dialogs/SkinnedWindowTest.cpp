// The skinned window's picture buttons for keyboard and assistive-tool
// users: each takes the focus, presses with Space or Enter, and carries its
// label as tooltip and as the name a screen reader reads.
#include "shell/skin/SkinnedWindow.h"

#include <gtest/gtest.h>
#include <wx/tooltip.h>

#include <vector>

#include "shell/skin/AccessibleName.h"

namespace quibblo {
namespace {

class ButtonsUnderTest final : public SkinnedWindow {
public:
    ButtonsUnderTest() : SkinnedWindow("Quibblo", 577) {
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { pressed.push_back(event.GetId()); });
    }
    std::vector<BitmapButton*> Buttons() const { return {showHintButton, playHintButton, startButton, collapseButton}; }
    std::vector<int> pressed;
};

void Key(wxWindow& window, int code) {
    wxKeyEvent key(wxEVT_KEY_DOWN);
    key.m_keyCode = code;
    key.SetEventObject(&window);
    window.GetEventHandler()->ProcessEvent(key);
}

TEST(SkinnedWindowTest, ButtonsTakeTheFocusPressWithTheKeyboardAndAreNamed) {
    auto* window = new ButtonsUnderTest;
    window->Show();
    const std::vector<std::string> names{"Show Hint", "Play Hint", "Start", "Collapse"};
    const std::vector<BitmapButton*> buttons = window->Buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        BitmapButton& button = *buttons[i];
        SCOPED_TRACE(names[i]);
        EXPECT_TRUE(button.AcceptsFocusFromKeyboard());
        EXPECT_EQ(button.GetLabel(), names[i]);
        ASSERT_NE(button.GetToolTip(), nullptr);
        EXPECT_EQ(button.GetToolTip()->GetTip(), names[i]);
        EXPECT_EQ(AccessibleName(button), names[i]);
        window->pressed.clear();
        Key(button, WXK_SPACE);
        Key(button, WXK_RETURN);
        Key(button, 'x');
        EXPECT_EQ(window->pressed, (std::vector<int>{button.GetId(), button.GetId()}));
    }
    // The names follow the faces.
    window->SetStartButtonLook(true);
    window->SetCollapseButtonLook(false);
    EXPECT_EQ(AccessibleName(*buttons[2]), "Stop");
    EXPECT_EQ(AccessibleName(*buttons[3]), "Expand");
    // A disabled button presses with nothing.
    buttons[0]->Enable(false);
    window->pressed.clear();
    Key(*buttons[0], WXK_SPACE);
    EXPECT_TRUE(window->pressed.empty());
    window->Destroy();
}

}  // namespace
}  // namespace quibblo
