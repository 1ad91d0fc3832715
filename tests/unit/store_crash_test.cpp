// Crash safety of record-store writes: a child process runs a sequence of writes and dies in
// the middle of one (a write cut short by the file layer's crash simulation, or SIGKILL at a
// random moment). Afterwards the store must open and hold the state before or after the write
// that was under way, and must accept further writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <random>
#include <thread>

#include "../support/temp_folder.h"
#include "core/storage/file.h"
#include "core/storage/record_store.h"
#include "platform/posix/file_fault.h"

namespace quillo {
namespace {

constexpr char kPassword[] = "317mqk9";

// What the store should hold after each step.
struct Model {
  // Tracks the password the store currently expects, because the child and the checks must open
  // the store with it.
  std::string password = kPassword;
  std::vector<Record> records;
  // Parallel to records: true where MarkDeleted was applied. Purge drops those entries.
  std::vector<bool> marked;
};

struct Step {
  const char* name;
  // Returns false when the store operation fails. The child then exits with status 2.
  std::function<bool(RecordStore&)> run;
  // Applies to a Model the change that run makes to the store, so States can predict each
  // intermediate state.
  std::function<void(Model&)> expect;
};

Step AppendStep(const char* name, Record record) {
  return {name, [=](RecordStore& store) { return store.Append(record); },
          [=](Model& model) {
            model.records.push_back(record);
            model.marked.push_back(false);
          }};
}

// number is 1-based. Only the first leading.size() fields are replaced in the model, so {1} sets
// field 0 of record 1 and keeps the rest.
Step ModifyStep(const char* name, int number, Record leading) {
  return {name, [=](RecordStore& store) { return store.GoTo(number) && store.Modify(leading); },
          [=](Model& model) {
            for (std::size_t i = 0; i < leading.size(); ++i)
              model.records[number - 1][i] = leading[i];
          }};
}

Step MarkStep(const char* name, int number) {
  return {name, [=](RecordStore& store) { return store.GoTo(number) && store.MarkDeleted(); },
          [=](Model& model) { model.marked[number - 1] = true; }};
}

Step ExchangeStep(const char* name, int first, int second) {
  return {name, [=](RecordStore& store) { return store.Exchange(first, second); },
          [=](Model& model) {
            std::swap(model.records[first - 1], model.records[second - 1]);
            // vector<bool> elements are proxies, which std::swap cannot take, so the static
            // vector<bool>::swap is used instead.
            std::vector<bool>::swap(model.marked[first - 1], model.marked[second - 1]);
          }};
}

Step PasswordStep(const char* name, std::string password) {
  return {name, [=](RecordStore& store) { return store.SetPassword(password); },
          [=](Model& model) { model.password = password; }};
}

std::vector<Step> Steps() {
  const std::string big(80'000, 'b');
  const std::string other(80'000, 'o');
  // The store starts with two records, so after the three appends the large one is record 4.
  // Marking 1 and 3 then purging leaves three records.
  return {
      AppendStep("append small", {0, 0, "第三条", "三"}),
      AppendStep("append large", {0, 1, "大", big}),
      AppendStep("append", {1, 2, "打开：x", "C:\\x.txt"}),
      ModifyStep("modify field 1", 1, {1}),
      ModifyStep("modify large", 4, {0, 2, "改", other}),
      ModifyStep("modify large again, rewriting the file", 4, {0, 3, "再改", big + other}),
      ExchangeStep("exchange 2 and 4", 2, 4),
      PasswordStep("change password", "新密码"),
      MarkStep("mark 1", 1),
      MarkStep("mark 3", 3),
      {"purge", [](RecordStore& store) { return store.Purge(); },
       [](Model& model) {
         std::vector<Record> kept;
         for (std::size_t i = 0; i < model.records.size(); ++i) {
           if (!model.marked[i]) kept.push_back(model.records[i]);
         }
         model.records = kept;
         // Purge renumbers the kept records, so every mark is cleared and sized to the new count.
         model.marked.assign(kept.size(), false);
       }},
      AppendStep("append after purge", {0, 0, "末", "end"}),
      {"compact", [](RecordStore& store) { return store.Compact(); }, [](Model&) {}},
      PasswordStep("restore password", kPassword),
      AppendStep("append last", {0, 4, "密码：1******9", "123456789"}),
  };
}

Model InitialModel() {
  Model model;
  model.records = {{0, 0, "第一条", "一"}, {0, 0, "第二条", "二"}};
  model.marked = {false, false};
  return model;
}

// Every state the store passes through: states[i] is the state before step i.
std::vector<Model> States(const std::vector<Step>& steps) {
  // Holds one more state than there are steps; the last is the state after every step.
  std::vector<Model> states = {InitialModel()};
  for (const Step& step : steps) {
    states.push_back(states.back());
    step.expect(states.back());
  }
  return states;
}

class StoreCrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = folder_.Path() + "\\Data.edb";
    steps_ = Steps();
    states_ = States(steps_);
  }

  void CreateInitialStore() {
    // Removes the store and its .tmp file left by an earlier run, so each run starts from the same
    // two-record state.
    DeleteFileAt(path_);
    DeleteFileAt(path_ + ".tmp");
    ASSERT_TRUE(RecordStore::Create(path_, PhraseTableFields()));
    std::optional<RecordStore> store = RecordStore::Open(path_, false, "");
    ASSERT_TRUE(store && store->SetPassword(kPassword));
    for (const Record& record : InitialModel().records) ASSERT_TRUE(store->Append(record));
  }

  // Runs the steps in a child process that reports each step it starts on a pipe. Returns the
  // child's exit status and the last step started (-1: none).
  std::pair<int, int> RunChild(long crashAfter, std::chrono::microseconds killAfter) {
    int report[2];
    if (pipe(report) != 0) return {-1, -1};
    // The child reopens the store for every step with the model's current password, so a password
    // change takes effect on the next step.
    pid_t child = fork();
    if (child == 0) {
      close(report[0]);
      CrashAfterFileOperations(crashAfter);
      Model model = InitialModel();
      for (std::size_t i = 0; i < steps_.size(); ++i) {
        // Sent before the step runs, so the parent learns which step was under way when the child
        // died. One byte limits this to 256 steps.
        unsigned char index = static_cast<unsigned char>(i);
        // Exit status 3 means the pipe write failed; 2 means a step failed; 0 means all steps
        // finished. The test treats 1 as a simulated crash.
        if (write(report[1], &index, 1) != 1) _exit(3);
        std::optional<RecordStore> store = RecordStore::Open(path_, false, model.password);
        if (!store || !steps_[i].run(*store)) _exit(2);
        steps_[i].expect(model);
      }
      _exit(0);
    }
    // The parent must drop its write end, or the reads below would never see end of file after the
    // child dies.
    close(report[1]);
    // A zero delay means no kill: the parent simply waits for the child to end.
    if (killAfter.count() > 0) {
      std::this_thread::sleep_for(killAfter);
      kill(child, SIGKILL);
    }
    int status = 0;
    waitpid(child, &status, 0);
    int last = -1;
    unsigned char index;
    while (read(report[0], &index, 1) == 1) last = index;
    close(report[0]);
    return {status, last};
  }

  // The store opens with the state before or after step `step` and takes a further write.
  void ExpectOldOrNewState(int step, const std::string& context) {
    SCOPED_TRACE(context);
    // A step of -1, where no step started, leaves only the initial state as a candidate.
    std::vector<const Model*> candidates = {&states_[std::max(step, 0)]};
    if (step >= 0) candidates.push_back(&states_[step + 1]);
    const Model* found = nullptr;
    for (const Model* candidate : candidates) {
      // Each candidate is opened with its own password, since password steps change it between the
      // old and new states.
      std::optional<RecordStore> store = RecordStore::Open(path_, true, candidate->password);
      if (store && store->ReadAll() == candidate->records) found = candidate;
    }
    ASSERT_TRUE(found) << "the store holds neither the old nor the new state of step " << step;
    std::optional<RecordStore> store = RecordStore::Open(path_, false, found->password);
    // The store must also accept a write after the crash. The expected list shows the missing
    // fields of {42} read back as 0 and empty.
    ASSERT_TRUE(store && store->Append({42}));
    std::vector<Record> expected = found->records;
    expected.push_back({42, 0, "", ""});
    EXPECT_EQ(RecordStore::Open(path_, true, found->password)->ReadAll(), expected);
  }

  testing::TempFolder folder_;
  GbText path_;
  std::vector<Step> steps_;
  std::vector<Model> states_;
};

TEST_F(StoreCrashTest, CrashInAnyWriteLeavesTheOldOrTheNewState) {
  long crashAfter = 1;
  // Each pass crashes at the next file operation in turn. The loop ends on the first run that
  // finishes with status 0.
  for (;; ++crashAfter) {
    ASSERT_LT(crashAfter, 1000) << "the steps never finished";
    CreateInitialStore();
    auto [status, step] = RunChild(crashAfter, {});
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 0) break;
    ASSERT_EQ(WEXITSTATUS(status), 1) << "step " << step << " failed without a crash";
    ExpectOldOrNewState(step, "crash in file operation " + std::to_string(crashAfter) +
                                  " during '" + steps_[step].name + "'");
  }
  // With 15 steps, at least 31 file operations must have been crashed at before the run finished.
  EXPECT_GT(crashAfter, static_cast<long>(steps_.size()) * 2) << "each step writes twice at least";
  ExpectOldOrNewState(static_cast<int>(steps_.size()) - 1, "no crash");
}

TEST_F(StoreCrashTest, KillAtRandomMomentsLeavesTheOldOrTheNewState) {
  CreateInitialStore();
  // An uncrashed run is timed first to bound the kill delays.
  auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(RunChild(0, {}).first, 0);
  auto duration = std::chrono::duration_cast<std::chrono::microseconds>(
      std::chrono::steady_clock::now() - started);
  // A fixed seed makes the delays the same on every run.
  std::mt19937 random(2024);
  for (int run = 0; run < 20; ++run) {
    CreateInitialStore();
    // Ranges from 1 to duration + 1 microseconds. For example, 5000 us gives delays from 1 to
    // 5001.
    std::chrono::microseconds killAfter(1 + random() % (duration.count() + 1));
    auto [status, step] = RunChild(0, killAfter);
    // The child may finish before the kill arrives, in which case it must have succeeded.
    if (WIFEXITED(status)) {
      ASSERT_EQ(WEXITSTATUS(status), 0) << "step " << step << " failed";
    }
    ExpectOldOrNewState(step, "killed after " + std::to_string(killAfter.count()) + " us");
  }
}

}  // namespace
}  // namespace quillo
