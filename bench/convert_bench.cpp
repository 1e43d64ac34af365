// In-memory conversion of generated pages, and the parse-only baseline on the same bytes.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/page_generator.h"
#include "driver/conversion.h"
#include "xml/xml_document.h"

namespace {

// The generated page of a benchmark's size argument; 0 stands for the 1 MB page of 1024 widgets.
const std::string& PageFor(std::int64_t widgets) {
  static const std::string small = px2dspx::GeneratePage(16);
  static const std::string medium = px2dspx::GeneratePage(128);
  static const std::string large = px2dspx::GeneratePage(1024);
  static const std::string megabyte = px2dspx::GeneratePage(1024, 650);
  switch (widgets) {
    case 16: return small;
    case 128: return medium;
    case 1024: return large;
    default: return megabyte;
  }
}

std::int64_t WidgetCount(std::int64_t argument) { return argument == 0 ? 1024 : argument; }

// Throughput and the cost per widget of one run over a page.
void Report(benchmark::State& state, const std::string& page) {
  const auto widgets = static_cast<double>(WidgetCount(state.range(0)));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(page.size()));
  state.counters["widgets"] = widgets;
  state.counters["per_widget"] =
      benchmark::Counter(widgets * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void Convert(benchmark::State& state) {
  const std::string& page = PageFor(state.range(0));
  for (auto _ : state) {
    auto file = px2dspx::ConvertPxBytes(page);
    benchmark::DoNotOptimize(file.data());
  }
  Report(state, page);
}

void ParseOnly(benchmark::State& state) {
  const std::string& page = PageFor(state.range(0));
  for (auto _ : state) {
    auto document = px2dspx::XmlDocument::Parse(page);
    benchmark::DoNotOptimize(document.NodeCount());
  }
  Report(state, page);
}

BENCHMARK(Convert)->Arg(16)->Arg(128)->Arg(1024)->Arg(0);
BENCHMARK(ParseOnly)->Arg(16)->Arg(128)->Arg(1024)->Arg(0);

}  // namespace

BENCHMARK_MAIN();
