// How fast a full screen of text is written through the text screen: a
// diagram repaint writes a few hundred pieces like these.

#include <benchmark/benchmark.h>

#include "core/rules/game_reset.h"
#include "core/services/text_screen.h"
#include "core/tables/game_state.h"
#include "platform/headless/headless_platform.h"

namespace {

void BM_WriteFullScreen(benchmark::State& state) {
  platform::headless::HeadlessPlatform platform;
  ResetWholeState();
  TextScreen.ScreenCanvas = &platform.window.ClientCanvas();
  TextScreen.ScreenForm = &platform.window;
  SetScreenSize(32, 100);
  TextScreen.FontSize = 10;
  SetUpScreenFont();
  const std::string piece = "UM1 08.15 Perth    ";
  for (auto _ : state) {
    platform.canvas().ClearRecord();
    ClearScreen();
    for (int row = 1; row <= 29; ++row) {
      GotoCell(1, row);
      for (int i = 0; i < 5; ++i) WriteText(piece);
    }
    benchmark::DoNotOptimize(TextCursor.CursorX);
  }
  state.SetItemsProcessed(state.iterations() * 29 * 5);
}
BENCHMARK(BM_WriteFullScreen);

}  // namespace
