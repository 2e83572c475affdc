#include "engine/BitCrusher.h"

#include <cmath>

namespace Halvoren
{
namespace
{
// The crunch and DC terms are each kept small next to the quantised signal.
constexpr float termLimit = 0.1f;
constexpr float dcShare = 0.25f;
} // namespace

BitCrusher::BitCrusher()
{
    ringOscillator.waveform = BlepOscillator::cosine;
}

void BitCrusher::prepare (float newSampleRate) noexcept
{
    sampleRate = newSampleRate;
    ringOscillator.waveform = BlepOscillator::cosine;
    ringOscillator.sampleRate = (double) sampleRate;
}

float BitCrusher::stepsPerUnit (float reduction) noexcept
{
    return std::pow (2.0f, (1.0f - reduction) * 15.0f - 1.0f);
}

void BitCrusher::process (juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto numSamples = block.getNumSamples();
    const auto numChannels = juce::jmin ((size_t) 2, block.getNumChannels());
    const float steps = stepsPerUnit (bitReduction);
    const float step = 1.0f / steps;
    const bool dcTermOn = dcOn == 1.0f;
    const double depth = (double) crunch;

    ringOscillator.increment = (double) steps / (double) sampleRate;

    for (size_t i = 0; i < numSamples; ++i)
    {
        const double carrier = ringOscillator.getSample();
        ringOscillator.advancePhase();

        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            auto* samples = block.getChannelPointer (channel);
            const float x = samples[i];

            // fmodf keeps the sign of x, so this truncates toward zero rather than rounding.
            const float quantised = x - std::fmod (x, step);
            const float crunchTerm = juce::jlimit (-termLimit, termLimit, (float) ((double) x * depth * carrier));
            const float dcTerm = dcTermOn ? juce::jlimit (-termLimit, termLimit, dcShare * x) : 0.0f;

            samples[i] = quantised + crunchTerm + dcTerm;
        }
    }
}
} // namespace Halvoren
