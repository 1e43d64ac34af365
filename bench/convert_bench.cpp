// In-memory conversion of generated pages, and the parse-only baseline on the same bytes; a
// summary after the runs gives the time per page and per widget and the ratio of the two.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/page_generator.h"
#include "driver/conversion.h"
#include "xml/xml_document.h"

namespace {

using px2dspx::PageStyle;

// One page the benchmarks run on.
struct Page {
  std::string label;  // "typical/128", "detailed/1024"
  std::size_t widgets;
  std::string bytes;
};

const std::vector<Page>& Pages() {
  static const std::vector<Page> kPages = [] {
    std::vector<Page> list;
    for (const std::size_t widgets : {16, 128, 1024}) {
      list.push_back({"typical/" + std::to_string(widgets), widgets,
                      px2dspx::GeneratePage(widgets, PageStyle::Typical)});
    }
    list.push_back({"detailed/1024", 1024, px2dspx::GeneratePage(1024, PageStyle::Detailed)});
    return list;
  }();
  return kPages;
}

// Throughput and the cost per widget of one run over a page.
void Report(benchmark::State& state, const Page& page) {
  const auto widgets = static_cast<double>(page.widgets);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(page.bytes.size()));
  state.counters["per_widget"] =
      benchmark::Counter(widgets * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Convert(benchmark::State& state, const Page* page) {
  for (auto _ : state) {
    auto file = px2dspx::ConvertPxBytes(page->bytes);
    benchmark::DoNotOptimize(file.data());
  }
  Report(state, *page);
}

void ParseOnly(benchmark::State& state, const Page* page) {
  for (auto _ : state) {
    auto document = px2dspx::XmlDocument::Parse(page->bytes);
    benchmark::DoNotOptimize(document.NodeCount());
  }
  Report(state, *page);
}

// The console output, plus a table of conversion against parse-only per page at the end. CPU
// time is used: it is what the process itself spent. With repetitions, the median counts.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      // Per-iteration CPU time in microseconds, whatever unit the run printed in.
      const double micros =
          run.GetAdjustedCPUTime() * 1e6 / benchmark::GetTimeUnitMultiplier(run.time_unit);
      if (run.run_type == Run::RT_Iteration) {
        times_[run.run_name.function_name].push_back(micros);
      } else if (run.aggregate_name == "median") {
        // With only the aggregates reported, the median of the repetitions stands for them.
        medians_[run.run_name.function_name] = micros;
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-15s %8s %9s %12s %12s %7s %12s\n", "page", "widgets", "bytes", "convert_us",
                "parse_us", "ratio", "us/widget");
    double perWidget128 = 0;
    double perWidget1024 = 0;
    for (const Page& page : Pages()) {
      const double convert = Median("Convert/" + page.label);
      const double parse = Median("ParseOnly/" + page.label);
      if (convert <= 0 || parse <= 0) continue;
      const double perWidget = convert / static_cast<double>(page.widgets);
      if (page.label == "typical/128") perWidget128 = perWidget;
      if (page.label == "typical/1024") perWidget1024 = perWidget;
      std::printf("%-15s %8zu %9zu %12.1f %12.1f %7.2f %12.3f\n", page.label.c_str(), page.widgets,
                  page.bytes.size(), convert, parse, convert / parse, perWidget);
    }
    if (perWidget128 > 0 && perWidget1024 > 0) {
      std::printf("per-widget cost, typical 1024 against 128: %.2f\n",
                  perWidget1024 / perWidget128);
    }
  }

 private:
  double Median(const std::string& name) const {
    if (const auto median = medians_.find(name); median != medians_.end()) return median->second;
    const auto found = times_.find(name);
    if (found == times_.end() || found->second.empty()) return 0;
    std::vector<double> values = found->second;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
  }

  std::map<std::string, std::vector<double>> times_;
  std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  for (const Page& page : Pages()) {
    benchmark::RegisterBenchmark(("Convert/" + page.label).c_str(), Convert, &page)
        ->Unit(benchmark::kMicrosecond);
  }
  for (const Page& page : Pages()) {
    benchmark::RegisterBenchmark(("ParseOnly/" + page.label).c_str(), ParseOnly, &page)
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
