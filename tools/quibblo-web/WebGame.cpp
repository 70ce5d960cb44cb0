// The demo game compiled for the web page: the page hands in the browser's
// clock and the canvas's mouse input, and takes out each frame as RGBA bytes
// for putImageData and each event line ("screen playing", "move 2-5", ...),
// the same lines quibblo-sim prints.

#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sim/Game.h"
#include "sim/Renderer.h"
#include "tools/quibblo-sim/SimOptions.h"

namespace {

using quibblo::sim::Game;

struct WebGame {
    std::uint32_t now = 0;
    Game game;
    quibblo::sim::Image picture;
    std::vector<std::uint8_t> rgba;
    std::string events;

    WebGame(std::uint64_t seed, int rowEvery) : game(seed, [this] { return now; }) { game.SetNewRowEvery(rowEvery); }
};

std::unique_ptr<WebGame> web;
std::string problem;

}  // namespace

extern "C" {

// Starts a game with the page's seed and row-every parameters (null when
// the URL has none), checked as quibblo-sim checks its command line.
// Returns 1 on success; otherwise web_problem() says what is wrong.
EMSCRIPTEN_KEEPALIVE int web_start(const char* seed, const char* rowEvery, double nowMs) {
    std::vector<std::string> args;
    if (seed != nullptr) {
        args.insert(args.end(), {"--seed", seed});
    }
    if (rowEvery != nullptr) {
        args.insert(args.end(), {"--row-every", rowEvery});
    }
    const auto options = quibblo::simapp::ParseSimOptions(args, problem);
    if (!options) {
        return 0;
    }
    web = std::make_unique<WebGame>(options->seed, options->rowEvery);
    web->now = static_cast<std::uint32_t>(nowMs);
    return 1;
}

EMSCRIPTEN_KEEPALIVE const char* web_problem() { return problem.c_str(); }

// Brings the game up to the browser's clock (milliseconds since the page
// loaded).
EMSCRIPTEN_KEEPALIVE void web_update(double nowMs) {
    web->now = static_cast<std::uint32_t>(nowMs);
    web->game.Update();
}

EMSCRIPTEN_KEEPALIVE void web_pointer_down(int x, int y) { web->game.PointerDown(x, y); }
EMSCRIPTEN_KEEPALIVE void web_pointer_up(int x, int y) { web->game.PointerUp(x, y); }
EMSCRIPTEN_KEEPALIVE void web_pointer_move(int x, int y) { web->game.PointerMove(x, y); }

// The event lines since the last call, each ended by a newline.
EMSCRIPTEN_KEEPALIVE const char* web_take_events() {
    web->events.clear();
    for (const std::string& line : web->game.TakeEvents()) {
        web->events += line;
        web->events += '\n';
    }
    return web->events.c_str();
}

// Draws the game as it is now; returns its pixels, geo::kAreaWidth x
// geo::kAreaHeight, four bytes each (red, green, blue, opaque alpha).
EMSCRIPTEN_KEEPALIVE const std::uint8_t* web_render() {
    quibblo::sim::Render(web->game, web->picture);
    const auto& pixels = web->picture.Pixels();
    web->rgba.resize(pixels.size() * 4);
    std::uint8_t* out = web->rgba.data();
    for (quibblo::sim::Rgb c : pixels) {
        *out++ = static_cast<std::uint8_t>(quibblo::sim::RedOf(c));
        *out++ = static_cast<std::uint8_t>(quibblo::sim::GreenOf(c));
        *out++ = static_cast<std::uint8_t>(quibblo::sim::BlueOf(c));
        *out++ = 0xFF;
    }
    return web->rgba.data();
}

}  // extern "C"
