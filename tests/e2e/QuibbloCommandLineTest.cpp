// quibblo's command line: what it prints and how it ends for help, version,
// bad options and a missing display.

#include <gtest/gtest.h>

#include "e2e/CommandLineRuns.h"

namespace quibblo::testing {
namespace {

TEST(QuibbloCommandLineTest, ExitStatusAndMessage) {
    ExpectRunsEndAsListed(QUIBBLO_PATH,
                          {
                              {{"--help"}, {}, 0, "usage: quibblo [--start] [--settings FILE]", 0},
                              {{"--version"}, {}, 0, "quibblo 2.", 1},
                              {{"--bogus"}, {}, 2, "quibblo: unknown option: --bogus", 0},
                              {{"--settings"}, {}, 2, "quibblo: --settings needs a file name", 0},
                              // Without a display: one line, and nothing from the toolkit.
                              {{"--start"}, {"DISPLAY", "WAYLAND_DISPLAY"}, 1, "quibblo: a display is needed", 1},
                              {{}, {"DISPLAY=:199", "WAYLAND_DISPLAY"}, 1, "quibblo: a display is needed", 1},
                          });
}

}  // namespace
}  // namespace quibblo::testing
