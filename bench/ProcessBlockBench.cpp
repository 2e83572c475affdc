// What one stereo frame costs through the whole chain, as a host would call it: the defaults,
// and everything on (all three sections, both slots modulating every section, the soft
// clipper), at three rates and four block sizes.
//
// After the usual report comes a table of CPU time per stereo frame, of the real-time factor
// (seconds of audio per second of one core, that is how many instances one core could run), and
// of the cost relative to a fixed reference workload timed in the same run: JUCE's
// state-variable filter over the same kind of stereo buffer, 512-frame blocks at 48 kHz. The
// ratio is what to compare across machines. With repetitions, each figure is the fastest one.

#include "bench/BenchParameters.h"
#include "processor/TemplateProcessor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <random>

namespace
{
using KestraniBench::setParameter;

void switchEverythingOn (TemplateProcessor& processor)
{
    const std::pair<const char*, float> settings[] = {
        // Slot A: a free-running LFO; slot B: the envelope follower on the input.
        { "MOD_SOURCEA", 1.0f }, { "LFO_TEMPOA", 0.0f }, { "LFO_RATEA", 0.55f }, { "LFO_WAVEA", 2.0f },
        { "MOD_SOURCEB", 2.0f }, { "RISEB", 0.1f }, { "FALLB", 0.3f },
        // Every section on and modulated by both slots.
        { "DECIMATOR_BYPASS", 0.0f }, { "DECIMATOR", 0.6f }, { "DECIMATOR_JITTER", 0.3f }, { "DECIMATOR_DITHER", 0.2f },
        { "DECIMATOR_SATURATOR", 0.4f }, { "DECIMATOR_BITREDUX", 0.45f }, { "DECIMATOR_BITREDUX_CRUNCH", 0.3f },
        { "DECIMATOR_DC", 1.0f }, { "DECIMATOR_MODE", 1.0f },
        { "DECIMATOR_MODULATION_AMOUNT_A", 0.3f }, { "DECIMATOR_MODULATION_AMOUNT_B", -0.2f },
        { "FORMANT_BYPASS", 0.0f }, { "FORMANT_MORPH", 0.5f }, { "FORMANT_RESONANCE", 0.5f }, { "FORMANT_MODE", 2.0f },
        { "FORMANT_MODULATION_AMOUNT_A", 0.4f }, { "FORMANT_MODULATION_AMOUNT_B", 0.3f },
        { "FILTER_BYPASS", 0.0f }, { "FILTER_CUTOFF", 0.7f }, { "FILTER_RESONANCE", 0.4f },
        { "FILTER_CUTOFF_AMOUNT_A", 0.4f }, { "FILTER_CUTOFF_AMOUNT_B", 0.2f },
        // The master stages doing real work.
        { "MSTR_SOFTCLIP", 1.0f }, { "MSTR_SOFTCLIP_SLDR", 0.2f }, { "MSTR_PAN", 0.2f }, { "MSTR_MIX", 0.8f },
        { "MSTR_IN", 0.8f }, { "MSTR_OUT", 0.7f },
    };

    for (const auto& [id, value] : settings)
        setParameter (processor, id, value);
}

class PlayingHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (120.0);
        info.setPpqPosition (ppq);
        info.setIsPlaying (true);
        return info;
    }

    double ppq = 0.0;
};

/** Fills a buffer with the noise and tone the chain is measured on. */
void fillSource (juce::AudioBuffer<float>& source)
{
    std::mt19937 random (1);
    std::normal_distribution<float> noise (0.0f, 0.2f);
    for (int channel = 0; channel < source.getNumChannels(); ++channel)
        for (int i = 0; i < source.getNumSamples(); ++i)
            source.setSample (channel, i, noise (random) + 0.4f * std::sin ((float) i * 0.013f));
}

/** The processor driven as a host would: blocks of noise and tone from a long source buffer. */
class ChainRig
{
public:
    ChainRig (bool everything, double sampleRate, int size)
        : rate (sampleRate), blockSize (size), source (2, sourceLength), buffer (2, size)
    {
        processor.setPlayHead (&head);
        processor.setRateAndBufferSizeDetails (rate, blockSize);
        processor.prepareToPlay (rate, blockSize);
        if (everything)
            switchEverythingOn (processor);

        // A few seconds of noise and tone to draw blocks from, so the input never settles into
        // silence or repeats with the block.
        fillSource (source);

        // Let every smoother and crossfade reach its target before measuring.
        for (int i = 0; i < 64; ++i)
            runOneBlock();
    }

    void runOneBlock()
    {
        if (position + blockSize > sourceLength)
            position = 0;
        for (int channel = 0; channel < 2; ++channel)
            buffer.copyFrom (channel, 0, source, channel, position, blockSize);
        position += blockSize;

        processor.processBlock (buffer, midi);
        head.ppq += (double) blockSize / rate * 2.0;
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

private:
    static constexpr int sourceLength = 1 << 17;

    TemplateProcessor processor;
    PlayingHead head;
    double rate;
    int blockSize;
    juce::AudioBuffer<float> source;
    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    int position = 0;
};

void processBlock (benchmark::State& state)
{
    const bool everything = state.range (0) != 0;
    const double rate = (double) state.range (1);
    const int blockSize = (int) state.range (2);

    ChainRig rig (everything, rate, blockSize);

    for (auto _ : state)
        rig.runOneBlock();

    state.counters["frames"] = (double) blockSize;
    state.counters["rate"] = rate;
    state.SetItemsProcessed ((int64_t) state.iterations() * blockSize);
}

/** The reference workload: one resonant low-pass state-variable filter on a stereo block. */
void referenceFilter (benchmark::State& state)
{
    const double rate = 48000.0;
    const int blockSize = 512;

    juce::dsp::StateVariableTPTFilter<float> filter;
    filter.prepare ({ rate, (juce::uint32) blockSize, 2 });
    filter.setType (juce::dsp::StateVariableTPTFilterType::lowpass);
    filter.setCutoffFrequency (1000.0f);
    filter.setResonance (2.0f);

    const int sourceLength = 1 << 17;
    juce::AudioBuffer<float> source (2, sourceLength);
    fillSource (source);

    juce::AudioBuffer<float> buffer (2, blockSize);
    int position = 0;

    for (auto _ : state)
    {
        if (position + blockSize > sourceLength)
            position = 0;
        for (int channel = 0; channel < 2; ++channel)
            buffer.copyFrom (channel, 0, source, channel, position, blockSize);
        position += blockSize;

        juce::dsp::AudioBlock<float> block (buffer);
        filter.process (juce::dsp::ProcessContextReplacing<float> (block));
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    state.counters["frames"] = (double) blockSize;
    state.counters["rate"] = rate;
    state.SetItemsProcessed ((int64_t) state.iterations() * blockSize);
}

/** The console report, then one table of ns per stereo frame and real-time factor. */
class SummaryReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns (const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns (runs);
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration && run.error_occurred == false)
                collected.push_back (run);
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();

        // ns per frame of every repetition, by run name, in the order the runs came.
        std::vector<std::string> order;
        std::map<std::string, std::vector<double>> timings;
        std::map<std::string, const Run*> firstRun;

        for (const auto& run : collected)
        {
            const auto name = run.run_name.str();
            const double frames = run.counters.at ("frames").value;
            const double secondsPerIteration = run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier (run.time_unit);

            if (timings.count (name) == 0)
            {
                order.push_back (name);
                firstRun[name] = &run;
            }
            timings[name].push_back (secondsPerIteration / frames * 1.0e9);
        }

        // The fastest repetition: on a shared machine the others carry other work's interference.
        auto fastest = [] (std::vector<double> values)
        {
            return *std::min_element (values.begin(), values.end());
        };

        double reference = 0.0;
        for (const auto& name : order)
            if (name.rfind ("referenceFilter", 0) == 0)
                reference = fastest (timings[name]);

        std::printf ("\n%-12s %8s %7s %12s %18s %14s\n", "profile", "rate", "block", "ns/frame", "real-time factor",
                     "x reference");
        for (const auto& name : order)
        {
            const auto& run = *firstRun[name];
            const double frames = run.counters.at ("frames").value;
            const double rate = run.counters.at ("rate").value;
            const double nsPerFrame = fastest (timings[name]);
            const double realTimeFactor = 1.0e9 / (nsPerFrame * rate);
            const char* profile = name.rfind ("referenceFilter", 0) == 0 ? "reference"
                                  : name.find ("everything:1") != std::string::npos ? "everything"
                                                                                     : "defaults";

            std::printf ("%-12s %8.0f %7.0f %12.2f %18.0f %14.2f\n", profile, rate, frames, nsPerFrame, realTimeFactor,
                         reference > 0.0 ? nsPerFrame / reference : 0.0);
        }
    }

private:
    std::vector<Run> collected;
};
} // namespace

BENCHMARK (referenceFilter)->Unit (benchmark::kMicrosecond);

BENCHMARK (processBlock)
    ->ArgNames ({ "everything", "rate", "block" })
    ->ArgsProduct ({ { 0, 1 }, { 44100, 48000, 96000 }, { 32, 128, 512, 2048 } })
    ->Unit (benchmark::kMicrosecond);

/** A fixed number of blocks through the chain, for an instruction count under callgrind:
    valgrind --tool=callgrind --toggle-collect='*profiledBlocks*' kestrani-bench --profile=everything */
__attribute__ ((noinline)) void profiledBlocks (ChainRig& rig, int numBlocks)
{
    for (int i = 0; i < numBlocks; ++i)
        rig.runOneBlock();
}

int main (int argc, char** argv)
{
    // The parameter tree starts a timer, which wants a message manager.
    juce::ScopedJuceInitialiser_GUI juceInitialiser;

    // --profile=everything|defaults [--blocks=N] [--rate=R] [--block=B]: no benchmark, just blocks.
    const juce::StringArray arguments (argv + 1, argc - 1);
    auto option = [&arguments] (const char* name, const juce::String& fallback)
    {
        for (const auto& argument : arguments)
            if (argument.startsWith (juce::String ("--") + name + "="))
                return argument.fromFirstOccurrenceOf ("=", false, false);
        return fallback;
    };

    if (option ("profile", {}).isNotEmpty())
    {
        const int size = option ("block", "512").getIntValue();
        ChainRig rig (option ("profile", {}) == "everything", option ("rate", "48000").getDoubleValue(), size);
        const int numBlocks = option ("blocks", "200").getIntValue();
        profiledBlocks (rig, numBlocks);
        std::printf ("%d blocks of %d frames\n", numBlocks, size);
        return 0;
    }

    benchmark::Initialize (&argc, argv);
    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);
    benchmark::Shutdown();
    return 0;
}
