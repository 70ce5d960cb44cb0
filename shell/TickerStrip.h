#pragma once

#include <wx/timer.h>
#include <wx/window.h>

#include <functional>
#include <string>

#include "shell/TickerScroll.h"

namespace quibblo {

// The news ticker's strip: a thin band laid over the status line of its
// parent that scrolls the current news line. Every 150 ms it repaints and
// moves the line on by one character; every second it asks for the line
// again. When the line comes back empty the strip ends for good: it hides,
// stops its timers, and the status line underneath shows again.
class TickerStrip final : public wxWindow {
public:
    // The line to show after tickCount seconds of the strip's run; empty
    // when nothing is current.
    using ComposeLine = std::function<std::string(int tickCount)>;

    static constexpr int kRepaintMilliseconds = 150;
    static constexpr int kComposeMilliseconds = 1000;

    TickerStrip(wxWindow* parent, const wxRect& area, const wxColour& textColour, const wxColour& backColour);

    // Starts the strip with the items behind composeLine; shown at once when
    // anything is current. A strip runs once: later calls do nothing.
    void Run(ComposeLine composeLine);

    // A picture to look at, with nothing to do: Tab passes it by.
    bool AcceptsFocus() const override { return false; }

private:
    void TakeLine(const std::string& utf8Line);
    void End();
    void OnPaint(wxPaintEvent& event);
    void OnTimer(wxTimerEvent& event);

    ComposeLine composeLine_;
    wxColour textColour_;
    std::wstring line_;
    TickerScroll scroll_;
    int tickCount_ = 0;
    bool started_ = false;
    wxTimer repaintTimer_;
    wxTimer composeTimer_;
};

}  // namespace quibblo
