/*
 * Drives the strip with two timers that report to one handler: the slow one fetches the line, the
 * fast one only asks for a repaint. Scrolling happens inside painting, so a repaint from another
 * cause also moves the line on by one character. All of this runs in window events, so the members
 * need no lock.
 */
#include "shell/TickerStrip.h"

#include <wx/dcclient.h>

#include <algorithm>

namespace quibblo {
namespace {

constexpr int kRepaintTimerId = 1;
constexpr int kComposeTimerId = 2;

// The file's text is meant to be UTF-8; bytes that are not are shown one
// character each rather than dropping the line.
wxString FromFileText(const std::string& text) {
    // FromUTF8 returns an empty string for malformed input, so an empty result from a text that is
    // not empty means the conversion failed.
    const wxString utf8 = wxString::FromUTF8(text);
    return utf8.empty() && !text.empty() ? wxString::From8BitData(text.data(), text.size()) : utf8;
}

}  // namespace

TickerStrip::TickerStrip(wxWindow* parent, const wxRect& area, const wxColour& textColour, const wxColour& backColour)
    : wxWindow(parent, wxID_ANY, area.GetPosition(), area.GetSize(), wxBORDER_NONE),
      textColour_(textColour),
      repaintTimer_(this, kRepaintTimerId),
      composeTimer_(this, kComposeTimerId) {
    // Hidden until Run has a line, so the status line underneath stays visible.
    Hide();
    SetBackgroundColour(backColour);
    Bind(wxEVT_PAINT, &TickerStrip::OnPaint, this);
    Bind(wxEVT_TIMER, &TickerStrip::OnTimer, this);
}

void TickerStrip::Run(ComposeLine composeLine) {
    // Refusing an empty function here lets OnTimer call composeLine_ without checking it. End
    // leaves started_ set, which is why a strip cannot be run again.
    if (started_ || !composeLine) {
        return;
    }
    started_ = true;
    composeLine_ = std::move(composeLine);
    tickCount_ = 0;
    TakeLine(composeLine_(tickCount_));
    if (!line_.empty()) {
        Show();
        Raise();
        Refresh();
    }
    // The timers start even when the first line is empty; the first compose event then asks again
    // and ends the strip if there is still nothing.
    repaintTimer_.Start(kRepaintMilliseconds);
    composeTimer_.Start(kComposeMilliseconds);
}

void TickerStrip::TakeLine(const std::string& utf8Line) { line_ = FromFileText(utf8Line).ToStdWstring(); }

void TickerStrip::End() {
    repaintTimer_.Stop();
    composeTimer_.Stop();
    line_.clear();
    Hide();
}

void TickerStrip::OnTimer(wxTimerEvent& event) {
    if (event.GetId() == kRepaintTimerId) {
        Refresh();
        return;
    }
    TakeLine(composeLine_(tickCount_));
    if (line_.empty()) {
        // Stopping both timers means composeLine_ is not called again.
        End();
        return;
    }
    ++tickCount_;
}

void TickerStrip::OnPaint(wxPaintEvent&) {
    // A paint handler must create its wxPaintDC even if it draws nothing, or some platforms keep
    // sending paint events.
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    if (line_.empty()) {
        return;
    }
    const wxSize client = GetClientSize();
    const wxString full(line_);
    wxArrayInt widths;
    std::size_t fit = full.length();
    // Each entry is the width of the text up to and including that character. Widths 8, 16, 24 and
    // 32 in a strip 20 wide give a fit of 2. If measuring fails, fit stays at the full length and
    // the line is shown without scrolling.
    if (dc.GetPartialTextExtents(full, widths)) {
        fit = static_cast<std::size_t>(
            std::count_if(widths.begin(), widths.end(), [&](int w) { return w <= client.GetWidth(); }));
    }
    const wxString shown(scroll_.Step(line_, fit));
    dc.SetTextForeground(textColour_);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    const int height = dc.GetTextExtent(shown).GetHeight();
    // The text may run past the right edge, where the window clips it.
    dc.DrawText(shown, 0, (client.GetHeight() - height) / 2);
}

}  // namespace quibblo
