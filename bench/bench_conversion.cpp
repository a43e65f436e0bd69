// Times textToNumber against strtod and realToText against snprintf("%.6g") on the same inputs,
// and prints the time ratio of each pair.
#include <benchmark/benchmark.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "calc/conversion.hpp"

namespace {

std::vector<std::string> corpusTexts() {
    std::ifstream file(ORVANTA_DECIMAL_CORPUS);
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", ORVANTA_DECIMAL_CORPUS);
        std::exit(1);
    }
    std::vector<std::string> texts;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line[0] != '#') texts.push_back(line.substr(0, line.find('\t')));
    }
    return texts;
}

// A pasted megabyte: one number of a million digits.
std::vector<std::string> megabyteTexts() {
    std::mt19937 random(1);
    std::string digits(1'000'000, '0');
    for (char& c : digits) c = static_cast<char>('0' + random() % 10);
    digits[0] = '3';
    digits[1] = '.';
    return {digits};
}

// Long but typable texts: a few hundred digits each.
std::vector<std::string> longTexts() {
    std::mt19937 random(2);
    std::vector<std::string> texts;
    for (int i = 0; i < 256; ++i) {
        std::string text(100 + random() % 700, '0');
        for (char& c : text) c = static_cast<char>('0' + random() % 10);
        text[random() % text.size()] = '.';
        texts.push_back(text + "e-" + std::to_string(random() % 300));
    }
    return texts;
}

std::vector<float> randomFiniteSingles() {
    std::mt19937 random(3);
    std::vector<float> values;
    while (values.size() < 4096) {
        const float v = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        if (std::isfinite(v)) values.push_back(v);
    }
    return values;
}

std::vector<float> workedSingles() {
    constexpr std::uint32_t patterns[] = {
        0x00000000, 0x80000000, 0x3F800000, 0x3F000000, 0x3DCCCCCD, 0x3EAAAAAB, 0x4081F301, 0x420CB5ED, 0xC20CB5ED,
        0x4640E6B6, 0x3F820000, 0x48FE38D0, 0x47F12000, 0x47C34FFA, 0x497423F0, 0x497423F8, 0x49742450, 0xC996B438,
        0x38D1B717, 0x3A800000, 0x3727C5AC, 0x377BA882, 0x338CB5ED, 0x7F7FFFFF, 0x00800000, 0x00000005, 0x00000003,
    };
    std::vector<float> values;
    for (const std::uint32_t p : patterns) values.push_back(std::bit_cast<float>(p));
    return values;
}

void textToNumberOn(benchmark::State& state, const std::vector<std::string>& texts) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const std::string& text : texts) benchmark::DoNotOptimize(calc::textToNumber(text));
    }
    for (const std::string& text : texts) bytes += text.size();
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * texts.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void strtodOn(benchmark::State& state, const std::vector<std::string>& texts) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        for (const std::string& text : texts) benchmark::DoNotOptimize(std::strtod(text.c_str(), nullptr));
    }
    for (const std::string& text : texts) bytes += text.size();
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * texts.size()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void realToTextOn(benchmark::State& state, const std::vector<float>& values) {
    for (auto _ : state) {
        for (const float v : values) benchmark::DoNotOptimize(calc::realToText(v));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}

void snprintfOn(benchmark::State& state, const std::vector<float>& values) {
    char buffer[32];
    for (auto _ : state) {
        for (const float v : values) {
            benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.6g", static_cast<double>(v)));
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * values.size()));
}

// Console output plus, at the end, ours/theirs for each pair of runs with the same input name.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        const std::pair<const char*, const char*> pairs[] = {{"textToNumber", "strtod"}, {"realToText", "snprintf"}};
        for (const auto& [ours, theirs] : pairs) {
            for (const auto& [name, time] : times_) {
                if (name.rfind(std::string(ours) + "/", 0) != 0) continue;
                const std::string input = name.substr(std::string(ours).size());
                const auto other = times_.find(theirs + input);
                if (other == times_.end()) continue;
                char line[120];
                std::snprintf(line, sizeof line, "ratio %s/%s%s: %.2f\n", ours, theirs, input.c_str(),
                              time / other->second);
                GetOutputStream() << line;
            }
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    static const std::vector<std::string> corpus = corpusTexts();
    static const std::vector<std::string> megabyte = megabyteTexts();
    static const std::vector<std::string> longOnes = longTexts();
    static const std::vector<float> randomSingles = randomFiniteSingles();
    static const std::vector<float> worked = workedSingles();

    benchmark::RegisterBenchmark("textToNumber/corpus", textToNumberOn, corpus);
    benchmark::RegisterBenchmark("strtod/corpus", strtodOn, corpus);
    benchmark::RegisterBenchmark("textToNumber/long", textToNumberOn, longOnes);
    benchmark::RegisterBenchmark("strtod/long", strtodOn, longOnes);
    benchmark::RegisterBenchmark("textToNumber/megabyte", textToNumberOn, megabyte)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("strtod/megabyte", strtodOn, megabyte)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("realToText/random", realToTextOn, randomSingles);
    benchmark::RegisterBenchmark("snprintf/random", snprintfOn, randomSingles);
    benchmark::RegisterBenchmark("realToText/worked", realToTextOn, worked);
    benchmark::RegisterBenchmark("snprintf/worked", snprintfOn, worked);

    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
