/*
 * Runs a TemplateProcessor the way a host does and measures what comes out. The constructor
 * settles the bus layout and then prepares; tests set parameters and the play head's fields, and
 * render feeds generated blocks through process. The running sample index in samplesRendered
 * outlives each render call, so a signal continues smoothly from one call to the next. The free
 * functions at the end reduce a buffer to a peak, an RMS or a finite check.
 */
#include "support/ProcessorHarness.h"

#include "engine/ParameterDefinitions.h"
#include "support/Parameters.h"

#include <cmath>

namespace KestraniTest
{
juce::Optional<juce::AudioPlayHead::PositionInfo> FakePlayHead::getPosition() const
{
    // No position at all differs from a position with empty fields: this returns an empty
    // Optional, while the code below returns a PositionInfo lacking just the unset values.
    if (! hasPosition)
        return {};

    PositionInfo info;
    if (bpm.has_value())
        info.setBpm (*bpm);
    if (ppq.has_value())
        info.setPpqPosition (*ppq);
    if (playing.has_value())
        info.setIsPlaying (*playing);
    return info;
}

ProcessorHarness::ProcessorHarness (double sampleRate, int blockSize, bool sidechain)
    : processor (std::make_unique<TemplateProcessor>()), rate (sampleRate), maximumBlock (blockSize), sidechainEnabled (sidechain)
{
    // The layout has to change before prepare, since buses are meant to be rearranged only while
    // the processor is not prepared. Input bus 1 is the sidechain.
    if (sidechainEnabled)
    {
        auto layout = processor->getBusesLayout();
        layout.inputBuses.getReference (1) = juce::AudioChannelSet::stereo();
        processor->setBusesLayout (layout);
    }

    prepare (sampleRate, blockSize);
}

void ProcessorHarness::prepare (double sampleRate, int blockSize)
{
    rate = sampleRate;
    maximumBlock = blockSize;
    // prepareToPlay does not itself update what getSampleRate and getBlockSize return, so this
    // call comes first.
    processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor->prepareToPlay (sampleRate, blockSize);
}

void ProcessorHarness::set (const juce::String& id, float value)
{
    setParameter (*processor, id, value);
}

float ProcessorHarness::get (const juce::String& id) const
{
    return parameterValue (*processor, id);
}

void ProcessorHarness::process (juce::AudioBuffer<float>& buffer)
{
    processor->setPlayHead (&playHead);
    juce::MidiBuffer midi;
    processor->processBlock (buffer, midi);
}

juce::AudioBuffer<float> ProcessorHarness::render (int numBlocks, int blockSize,
                                                   const std::function<float (int, int64_t)>& generator)
{
    const int channels = sidechainEnabled ? 4 : 2;
    juce::AudioBuffer<float> output (2, numBlocks * blockSize);
    juce::AudioBuffer<float> block (channels, blockSize);

    for (int b = 0; b < numBlocks; ++b)
    {
        block.clear();
        // With the sidechain enabled the generator is also asked for channels 2 and 3. After 4
        // blocks of 512 samples, the next render call starts at index 2048; prepare does not reset
        // it.
        for (int channel = 0; channel < channels; ++channel)
            for (int i = 0; i < blockSize; ++i)
                block.setSample (channel, i, generator (channel, samplesRendered + i));

        process (block);

        // process has overwritten the block with its output, and only the main pair is kept.
        for (int channel = 0; channel < 2; ++channel)
            output.copyFrom (channel, b * blockSize, block, channel, 0, blockSize);

        samplesRendered += blockSize;
    }

    return output;
}

void ProcessorHarness::bypassAllSections()
{
    namespace Definitions = Halvoren::Parameters;

    set (Definitions::Decimator::bypass.id, 1.0f);
    set (Definitions::Formant::bypass.id, 1.0f);
    set (Definitions::Filter::bypass.id, 1.0f);
}

float peak (const juce::AudioBuffer<float>& buffer)
{
    float result = 0.0f;
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            result = std::max (result, std::abs (buffer.getSample (channel, i)));
    return result;
}

double rms (const juce::AudioBuffer<float>& buffer, int channel, int start, int length)
{
    // A negative length means up to the end: start 200 in a buffer of 1000 gives 800 samples. A
    // start at or past the end then gives 0. An explicit length is not clipped, so the caller must
    // keep it within the buffer.
    if (length < 0)
        length = buffer.getNumSamples() - start;
    if (length <= 0)
        return 0.0;

    double sum = 0.0;
    for (int i = start; i < start + length; ++i)
    {
        const double x = buffer.getSample (channel, i);
        sum += x * x;
    }
    return std::sqrt (sum / length);
}

bool allFinite (const juce::AudioBuffer<float>& buffer)
{
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
            if (! std::isfinite (buffer.getSample (channel, i)))
                return false;
    return true;
}
} // namespace KestraniTest
