// The one entry point of the benchmarks executable, which gathers every file in this folder.
#include <benchmark/benchmark.h>
#include <malloc.h>

int main(int argc, char** argv) {
  // glibc hands freed heap back to the kernel, or maps large blocks afresh, depending on the
  // sizes freed earlier in the process; in a virtual machine the page faults that follow can
  // outweigh the work measured. Fixed thresholds keep every benchmark on a warm heap whatever
  // ran before it.
  mallopt(M_MMAP_THRESHOLD, 1 << 30);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
