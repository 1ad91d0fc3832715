// The search index at 100,000 entries in each of the three groups: building it, its memory
// against the entries' text, and each keystroke's result list (median and 99th percentile
// over the iterations, as counters: wall time, and the thread's CPU time, which other
// programs on a loaded machine do not stretch).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include "sample_text.h"
#include "core/text/text.h"
#include "search/search_index.h"

namespace quillo {
namespace {

using testing::ChineseText;

constexpr int kEntriesPerGroup = 100'000;
constexpr std::size_t kShownHits = 50;  // what the search window shows at most

// Phrases a customer-service reply is made of, mixed with random common characters.
constexpr const char* kPhrases[] = {
    "您好", "请稍等", "亲", "欢迎光临", "有什么可以帮您", "已经发货", "快递单号", "退款",
    "订单", "谢谢", "请问", "我们", "客服", "优惠券", "收到", "收货地址", "修改", "尺码",
    "颜色", "七天无理由", "包邮", "VIP", "OK", "iPhone", "好的", "马上为您处理", "不好意思",
};

std::string ReplyText(std::mt19937& random, std::size_t characters) {
  std::string text;
  while (text.size() < characters * 2) {
    text += random() % 2 ? std::string(kPhrases[random() % std::size(kPhrases)]) : ChineseText(random, 2 + random() % 6);
  }
  return text;
}

// Comments of about ten characters, contents of about forty, every twentieth a password.
std::vector<SearchEntry> SampleGroup(unsigned seed) {
  std::mt19937 random(seed);
  std::vector<SearchEntry> entries;
  entries.reserve(kEntriesPerGroup);
  for (int i = 0; i < kEntriesPerGroup; ++i) {
    entries.push_back({ReplyText(random, 8 + random() % 5), ReplyText(random, 30 + random() % 21), i % 20 == 0});
  }
  return entries;
}

struct Samples {
  std::array<std::vector<SearchEntry>, 3> groups = {SampleGroup(1), SampleGroup(2), SampleGroup(3)};
  std::size_t textBytes = [this] {
    std::size_t bytes = 0;
    for (const auto& group : groups) {
      for (const SearchEntry& entry : group) bytes += entry.comment.size() + entry.content.size();
    }
    return bytes;
  }();
};

const Samples& SampleEntries() {
  static const Samples samples;
  return samples;
}

// Never searched: a copy searches afresh, sharing the groups.
const SearchIndex& SampleIndex() {
  static const SearchIndex index = [] {
    SearchIndex built;
    for (int group = 0; group < 3; ++group) built.SetGroup(group, SampleEntries().groups[group]);
    return built;
  }();
  return index;
}

void BM_SearchIndexBuild_300k(benchmark::State& state) {
  const Samples& samples = SampleEntries();
  std::size_t held = 0;
  for (auto _ : state) {
    state.PauseTiming();
    SearchIndex index;
    state.ResumeTiming();
    for (int group = 0; group < 3; ++group) index.SetGroup(group, samples.groups[group]);
    held = index.HeldBytes();
  }
  state.counters["held_MB"] = held / 1e6;
  state.counters["text_MB"] = samples.textBytes / 1e6;
  state.counters["held_per_text"] = static_cast<double>(held) / samples.textBytes;
}
BENCHMARK(BM_SearchIndexBuild_300k)->Unit(benchmark::kMillisecond);

// What the UI thread does when a group changed: it takes the group built on a worker, and lets
// the old one go. (A fixed count: each iteration builds a group untimed.)
void BM_SearchIndexTakeGroup_100k(benchmark::State& state) {
  const Samples& samples = SampleEntries();
  SearchIndex index;
  index.SetGroup(0, samples.groups[0]);
  for (auto _ : state) {
    state.PauseTiming();
    SearchGroup built(samples.groups[0]);
    state.ResumeTiming();
    index.TakeGroup(0, std::move(built));
  }
}
BENCHMARK(BM_SearchIndexTakeGroup_100k)->Unit(benchmark::kMicrosecond)->Iterations(20);

double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The median and the 99th percentile of `ms` as counters named after `what`.
void CountPercentiles(benchmark::State& state, const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  state.counters[std::string(what) + "median_ms"] = ms[ms.size() / 2];
  state.counters[std::string(what) + "p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
}

// The whole query at once, with no matches known to narrow it.
void BM_SearchIndexFind_300k(benchmark::State& state, const char* query) {
  std::vector<double> wall, cpu;
  std::size_t found = 0;
  for (auto _ : state) {
    SearchIndex index = SampleIndex();
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = ThreadCpuMs();
    found = index.Find(query, 1, kShownHits).size();
    cpu.push_back(ThreadCpuMs() - cpuStart);
    wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  CountPercentiles(state, "", wall);
  CountPercentiles(state, "cpu_", cpu);
  state.counters["hits"] = static_cast<double>(found);
}
BENCHMARK_CAPTURE(BM_SearchIndexFind_300k, n, "n")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchIndexFind_300k, nh, "nh")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchIndexFind_300k, nih, "nih")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchIndexFind_300k, nihao, "nihao")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchIndexFind_300k, nin, "您")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchIndexFind_300k, iphone, "iphone")->Unit(benchmark::kMillisecond);
// Fewer than 50 matches: every comment and content is scanned.
BENCHMARK_CAPTURE(BM_SearchIndexFind_300k, no_match, "hello")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchIndexFind_300k, no_match_long, "zhuangzhuang")->Unit(benchmark::kMillisecond);
// Latin words the text lacks, whose letters begin many characters' readings.
BENCHMARK_CAPTURE(BM_SearchIndexFind_300k, absent_word, "download")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchIndexFind_300k, absent_word_short, "qwe")->Unit(benchmark::kMillisecond);
// Full pinyin whose first letters fit many places and whose whole fits few.
BENCHMARK_CAPTURE(BM_SearchIndexFind_300k, few_full, "shangpin")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchIndexFind_300k, few_full_long, "zhongguoshanghaishi")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchIndexFind_300k, few_mixed, "changshangzhuanghuang")->Unit(benchmark::kMillisecond);
// Initials that fit many first letters one by one and few runs of them.
BENCHMARK_CAPTURE(BM_SearchIndexFind_300k, few_initials, "zyshzc")->Unit(benchmark::kMillisecond);
// A character the text lacks, typed as itself.
BENCHMARK_CAPTURE(BM_SearchIndexFind_300k, absent_character, "龘")->Unit(benchmark::kMillisecond);

// The query typed a character at a time: each keystroke's search, then the work that finds
// all the matches of a search stopped at its limit, run here before the next keystroke as
// the search window runs it on a worker meanwhile. Counters: each keystroke's search, and
// that work's time and the memory of the matches it keeps. Not `narrowed`: each keystroke
// searches every entry, as before matches were kept.
void BM_SearchIndexTyped_300k(benchmark::State& state, const char* query, bool narrowed) {
  std::vector<std::string> typed;
  for (std::size_t pos = 0; pos < std::strlen(query);) {
    pos += CharLengthAt(query, pos);
    typed.emplace_back(query, pos);
  }
  std::vector<double> wall, cpu, work;
  std::size_t found = 0, matchesBytes = 0;
  for (auto _ : state) {
    SearchIndex index = SampleIndex();
    const std::size_t heldBefore = index.HeldBytes();
    for (const std::string& keystroke : typed) {
      const auto start = std::chrono::steady_clock::now();
      const double cpuStart = ThreadCpuMs();
      SearchIndex afresh;
      if (!narrowed) afresh = index;
      found = (narrowed ? index : afresh).Find(keystroke, 1, kShownHits).size();
      cpu.push_back(ThreadCpuMs() - cpuStart);
      wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      if (!narrowed) continue;
      if (const auto find = index.MatchesToFind()) {
        const double workStart = ThreadCpuMs();
        index.TakeMatches(find());
        work.push_back(ThreadCpuMs() - workStart);
      }
      matchesBytes = std::max(matchesBytes, index.HeldBytes() - heldBefore);
    }
  }
  CountPercentiles(state, "key_", wall);
  CountPercentiles(state, "key_cpu_", cpu);
  if (!work.empty()) CountPercentiles(state, "work_cpu_", work);
  state.counters["matches_KB"] = matchesBytes / 1e3;
  state.counters["hits"] = static_cast<double>(found);
}
BENCHMARK_CAPTURE(BM_SearchIndexTyped_300k, zhuangzhuang, "zhuangzhuang", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchIndexTyped_300k, shangpin, "shangpin", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchIndexTyped_300k, hello, "hello", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchIndexTyped_300k, download, "download", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchIndexTyped_300k, changshangzhuanghuang, "changshangzhuanghuang", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchIndexTyped_300k, absent_character, "龘", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchIndexTyped_300k, absent_character_after, "您龘", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchIndexTyped_300k, zhuangzhuang_unnarrowed, "zhuangzhuang", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchIndexTyped_300k, shangpin_unnarrowed, "shangpin", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchIndexTyped_300k, hello_unnarrowed, "hello", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchIndexTyped_300k, download_unnarrowed, "download", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchIndexTyped_300k, changshangzhuanghuang_unnarrowed, "changshangzhuanghuang", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchIndexTyped_300k, absent_character_unnarrowed, "龘", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SearchIndexTyped_300k, absent_character_after_unnarrowed, "您龘", false)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quillo
