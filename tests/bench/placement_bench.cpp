// What one tick of attach mode's 20 ms timer costs in the program's own code once the chat
// window in front has been judged: docked beside it, and parked for a rejected window. The
// headless clock is virtual, so only that work is measured.
#include <benchmark/benchmark.h>

#include "../support/program.h"
#include "../support/temp_folder.h"

namespace quillo {
namespace {

constexpr WindowRef kQQChat = 0x6001;
constexpr WindowRef kQQPanel = 0x6002;

void AttachTick(benchmark::State& state, WindowRef front) {
  testing::TempFolder temp;
  HeadlessSystem system(temp.Path());
  system.windows[kQQChat] = {"张三", "QQ.exe", {100, 50, 700, 600}};
  system.windowClasses[kQQChat] = "TXGuiFoundation";
  system.windows[kQQPanel] = {"QQ", "QQ.exe", {900, 50, 280, 700}};
  testing::Program program(system);
  if (!program.Start()) {
    state.SkipWithError("the program did not start");
    return;
  }
  program.backend.Click("选择框_腾讯QQ");
  program.backend.Click("单选框_吸附窗口");
  system.foreground = front;
  program.desktop.loop.WaitProcessingEvents(40);  // judged, then docked or parked
  for (auto _ : state) program.desktop.loop.WaitProcessingEvents(20);
}

void BM_AttachTickDocked(benchmark::State& state) { AttachTick(state, kQQChat); }
void BM_AttachTickParked(benchmark::State& state) { AttachTick(state, kQQPanel); }
BENCHMARK(BM_AttachTickDocked);
BENCHMARK(BM_AttachTickParked);

}  // namespace
}  // namespace quillo
