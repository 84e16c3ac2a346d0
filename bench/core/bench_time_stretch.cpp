// The built-in player stretches the song on the audio thread while the window works on the
// other core, so slowing the song down must cost a small share of one core. 10 s of stereo
// song with some of everything a song has (low and high tones, a vibrato, noise) is played at
// half speed, against copying the same 10 s unchanged; the report also gives the real-time
// factor: seconds of output made per second of CPU.

#include "core/time_stretch.h"

#include "bench/support/ratio_report.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <random>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kSeconds = 10;
constexpr std::size_t kChunk = 1024; // frames per render call, a typical audio buffer

const std::vector<std::int16_t> &song()
{
    static const std::vector<std::int16_t> samples = [] {
        std::mt19937 random(3);
        std::normal_distribution<double> hiss(0, 600);
        std::vector<std::int16_t> s(std::size_t(kRate) * kSeconds * 2);
        for (std::size_t i = 0; i < s.size() / 2; ++i) {
            const double t = double(i) / kRate;
            const double voice = 220 * (1 + 0.02 * std::sin(2 * std::numbers::pi * 5 * t));
            const double base = 4000 * std::sin(2 * std::numbers::pi * 82.4 * t) +
                                3000 * std::sin(2 * std::numbers::pi * voice * t) +
                                1500 * std::sin(2 * std::numbers::pi * 1760 * t);
            s[2 * i] = std::int16_t(std::lround(base + hiss(random)));
            s[2 * i + 1] = std::int16_t(std::lround(0.8 * base + hiss(random)));
        }
        return s;
    }();
    return samples;
}

// Plays the whole song through the stretcher at `speed` (in hundredths) in audio-sized calls.
void play(benchmark::State &state)
{
    const double speed = double(state.range(0)) / 100;
    std::vector<std::int16_t> out(kChunk * 2);
    std::size_t frames = 0;
    for (auto _ : state) {
        versanto::TimeStretch stretch(kRate, 2);
        stretch.setSpeed(speed);
        stretch.setSongComplete(true);
        frames = 0;
        for (;;) {
            const std::size_t written = stretch.render(song(), out.data(), kChunk);
            benchmark::DoNotOptimize(out.data());
            frames += written;
            if (written < kChunk)
                break;
        }
    }
    state.counters["output_seconds"] = double(frames) / kRate;
}
BENCHMARK(play)->Arg(100)->Arg(50)->Arg(75)->Unit(benchmark::kMillisecond)->Repetitions(3);

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    versanto::bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // The copy is close to free, so this ratio only shows the stretcher's own cost; the limit
    // that matters is the share of a core below.
    reporter.ratio("10 s stereo at half speed / copied", "play/50", "play/100", 0);
    const double cpu = reporter.seconds("play/50", versanto::bench::Clock::Cpu);
    if (cpu > 0) {
        const double outputSeconds = 2.0 * kSeconds;
        // At most 5 % of a core while playing at half speed.
        reporter.value("half speed CPU / output duration, in %", 100 * cpu / outputSeconds, 5);
        std::printf("real-time factor at half speed = %.0f x (seconds of output per CPU second)\n",
                    outputSeconds / cpu);
    }
    reporter.summary();
    return 0;
}
