#pragma once

#include "platform_x11/TestClient.h"

namespace quibblo::testing {

// Two windows of other programs beside the game: a large framed one (a
// game-window candidate) to the right of where the game opens, and a small
// one. Both are shown once the window manager has framed them.
inline void OpenBystanderWindows(TestClient& client) {
    const Window editor = client.Create({.title = "Notes - Editor",
                                         .className = "NotesEditor",
                                         .x = 780,
                                         .y = 80,
                                         .width = 480,
                                         .height = 420,
                                         .background = client.Colour(250, 250, 245)});
    const Window palette = client.Create({.title = "Palette",
                                          .className = "Palette",
                                          .x = 800,
                                          .y = 620,
                                          .width = 200,
                                          .height = 150,
                                          .background = client.Colour(60, 70, 90)});
    client.MapManagedAndWait(editor);
    client.MapManagedAndWait(palette);
}

}  // namespace quibblo::testing
