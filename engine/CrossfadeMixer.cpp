#include "engine/CrossfadeMixer.h"

#include "platform/VectorDsp.h"

#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
 #include <emmintrin.h>
 #define KESTRANI_MIXER_SSE 1
#else
 #define KESTRANI_MIXER_SSE 0
#endif

namespace Halvoren
{
namespace
{
// The JUCE mixer's own ramp time.
constexpr double rampSeconds = 0.05;

// The loops below take both channels of a stereo block in one pass, four frames at a time where
// SSE is at hand: in short blocks the set-up of a loop, or of a library call, per channel costs
// as much as the samples. Every lane does the scalar tail's operations in the same order.

/** Without a library call: the copy is short, and its set-up would cost more than the bytes. */
void copyStereo (float* left, float* right, const float* fromLeft, const float* fromRight, size_t numSamples) noexcept
{
    size_t i = 0;

   #if KESTRANI_MIXER_SSE
    for (; i + 4 <= numSamples; i += 4)
    {
        _mm_storeu_ps (left + i, _mm_loadu_ps (fromLeft + i));
        _mm_storeu_ps (right + i, _mm_loadu_ps (fromRight + i));
    }
   #endif

    for (; i < numSamples; ++i)
    {
        left[i] = fromLeft[i];
        right[i] = fromRight[i];
    }
}

// The dry storage is the mixer's own, never the block: declared apart, the loop needs no
// run-time overlap test before it, which in short blocks costs as much as the loop.
void mixSettled (float* __restrict samples, const float* __restrict drySamples, size_t numSamples, float wet,
                 float dry) noexcept
{
    for (size_t i = 0; i < numSamples; ++i)
        samples[i] = samples[i] * wet + drySamples[i] * dry;
}

void mixSettledStereo (float* left, float* right, const float* dryLeft, const float* dryRight, size_t numSamples,
                       float wet, float dry) noexcept
{
    size_t i = 0;

   #if KESTRANI_MIXER_SSE
    const __m128 wetGain = _mm_set1_ps (wet);
    const __m128 dryGain = _mm_set1_ps (dry);

    for (; i + 4 <= numSamples; i += 4)
    {
        _mm_storeu_ps (left + i, _mm_add_ps (_mm_mul_ps (_mm_loadu_ps (left + i), wetGain),
                                             _mm_mul_ps (_mm_loadu_ps (dryLeft + i), dryGain)));
        _mm_storeu_ps (right + i, _mm_add_ps (_mm_mul_ps (_mm_loadu_ps (right + i), wetGain),
                                              _mm_mul_ps (_mm_loadu_ps (dryRight + i), dryGain)));
    }
   #endif

    for (; i < numSamples; ++i)
    {
        left[i] = left[i] * wet + dryLeft[i] * dry;
        right[i] = right[i] * wet + dryRight[i] * dry;
    }
}

/** The two settled mixes and the limit of mixInSeriesAndLimit, sample by sample. */
struct SeriesGains
{
    float wet1, dry1, wet2, dry2, low, high;

    float apply (float sample, float drySample) const noexcept
    {
        const float mixed = (sample * wet1 + drySample * dry1) * wet2 + drySample * dry2;
        // As vDSP_vclip: a NaN fails both comparisons and passes.
        return mixed < low ? low : (mixed > high ? high : mixed);
    }
};

void mixSeriesStereo (float* left, float* right, const float* dryLeft, const float* dryRight, size_t numSamples,
                      const SeriesGains& gains) noexcept
{
    size_t i = 0;

   #if KESTRANI_MIXER_SSE
    const __m128 wet1 = _mm_set1_ps (gains.wet1);
    const __m128 dry1 = _mm_set1_ps (gains.dry1);
    const __m128 wet2 = _mm_set1_ps (gains.wet2);
    const __m128 dry2 = _mm_set1_ps (gains.dry2);
    const __m128 low = _mm_set1_ps (gains.low);
    const __m128 high = _mm_set1_ps (gains.high);

    // maxps (low, x) is "low > x ? low : x" and minps (high, x) "high < x ? high : x": a NaN x
    // fails both and passes, as in apply().
    auto lane = [&] (__m128 sample, __m128 drySample)
    {
        const __m128 first = _mm_add_ps (_mm_mul_ps (sample, wet1), _mm_mul_ps (drySample, dry1));
        const __m128 second = _mm_add_ps (_mm_mul_ps (first, wet2), _mm_mul_ps (drySample, dry2));
        return _mm_min_ps (high, _mm_max_ps (low, second));
    };

    for (; i + 4 <= numSamples; i += 4)
    {
        _mm_storeu_ps (left + i, lane (_mm_loadu_ps (left + i), _mm_loadu_ps (dryLeft + i)));
        _mm_storeu_ps (right + i, lane (_mm_loadu_ps (right + i), _mm_loadu_ps (dryRight + i)));
    }
   #endif

    for (; i < numSamples; ++i)
    {
        left[i] = gains.apply (left[i], dryLeft[i]);
        right[i] = gains.apply (right[i], dryRight[i]);
    }
}
} // namespace

CrossfadeMixer::CrossfadeMixer()
{
    update();
    reset();
}

void CrossfadeMixer::prepare (const juce::dsp::ProcessSpec& spec)
{
    jassert (spec.sampleRate > 0);
    jassert (spec.numChannels > 0);

    sampleRate = spec.sampleRate;
    dryBuffer.setSize ((int) spec.numChannels, (int) spec.maximumBlockSize, false, false, true);

    update();
    reset();
}

void CrossfadeMixer::reset()
{
    dryVolume.reset (sampleRate, rampSeconds);
    wetVolume.reset (sampleRate, rampSeconds);
}

void CrossfadeMixer::setMixingRule (juce::dsp::DryWetMixingRule rule)
{
    jassertquiet (rule == juce::dsp::DryWetMixingRule::linear);
    update();
}

void CrossfadeMixer::setWetMixProportion (float newWetMixProportion)
{
    jassert (juce::isPositiveAndNotGreaterThan (newWetMixProportion, 1.0f));

    mix = juce::jlimit (0.0f, 1.0f, newWetMixProportion);
    update();
}

void CrossfadeMixer::update()
{
    dryVolume.setTargetValue (1.0f - mix);
    wetVolume.setTargetValue (mix);
}

void CrossfadeMixer::pushDrySamples (const juce::dsp::AudioBlock<const float>& drySamples) noexcept
{
    storeDry (drySamples);
}

void CrossfadeMixer::pushDrySamples (const juce::dsp::AudioBlock<float>& drySamples) noexcept
{
    storeDry (drySamples);
}

template <typename Sample>
void CrossfadeMixer::storeDry (const juce::dsp::AudioBlock<Sample>& drySamples) noexcept
{
    const auto numChannels = juce::jmin (drySamples.getNumChannels(), (size_t) dryBuffer.getNumChannels());
    const auto numSamples = juce::jmin (drySamples.getNumSamples(), (size_t) dryBuffer.getNumSamples());

    if (numChannels == 2)
    {
        copyStereo (dryBuffer.getWritePointer (0), dryBuffer.getWritePointer (1), drySamples.getChannelPointer (0),
                    drySamples.getChannelPointer (1), numSamples);
        return;
    }

    for (size_t channel = 0; channel < numChannels; ++channel)
        std::memcpy (dryBuffer.getWritePointer ((int) channel), drySamples.getChannelPointer (channel),
                     sizeof (float) * numSamples);
}

void CrossfadeMixer::mixWetSamples (const juce::dsp::AudioBlock<float>& block) noexcept
{
    mixWetSamples (block, dryBuffer);
}

void CrossfadeMixer::mixWetSamples (const juce::dsp::AudioBlock<float>& block, const juce::AudioBuffer<float>& dry) noexcept
{
    const auto numChannels = juce::jmin (block.getNumChannels(), (size_t) dry.getNumChannels());
    const auto numSamples = juce::jmin (block.getNumSamples(), (size_t) dry.getNumSamples());

    // The JUCE mixer multiplies the block by the wet gain, the dry samples by the dry gain, and
    // adds them: the same two products and one sum per sample here. A gain that ramps at the
    // start of the block takes its next value per sample for the whole block, one that does not
    // stays at its target, as AudioBlock::multiplyBy (SmoothedValue&) has it.
    const bool wetRamps = wetVolume.isSmoothing();
    const bool dryRamps = dryVolume.isSmoothing();

    if (! wetRamps && ! dryRamps)
    {
        const float wet = wetVolume.getTargetValue();
        const float dryGain = dryVolume.getTargetValue();

        if (numChannels == 2)
        {
            mixSettledStereo (block.getChannelPointer (0), block.getChannelPointer (1), dry.getReadPointer (0),
                              dry.getReadPointer (1), numSamples, wet, dryGain);
            return;
        }

        for (size_t channel = 0; channel < numChannels; ++channel)
            mixSettled (block.getChannelPointer (channel), dry.getReadPointer ((int) channel), numSamples, wet, dryGain);
        return;
    }

    for (size_t i = 0; i < numSamples; ++i)
    {
        const float wet = wetRamps ? wetVolume.getNextValue() : wetVolume.getTargetValue();
        const float dryGain = dryRamps ? dryVolume.getNextValue() : dryVolume.getTargetValue();

        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            auto& sample = block.getChannelPointer (channel)[i];
            sample = sample * wet + dry.getReadPointer ((int) channel)[i] * dryGain;
        }
    }
}

void CrossfadeMixer::mixInSeriesAndLimit (const juce::dsp::AudioBlock<float>& block, CrossfadeMixer& first,
                                          CrossfadeMixer& second, float limit) noexcept
{
    const auto& dry = first.dryBuffer;
    const auto numChannels = juce::jmin (block.getNumChannels(), (size_t) dry.getNumChannels());
    const auto numSamples = juce::jmin (block.getNumSamples(), (size_t) dry.getNumSamples());

    if (numChannels == 2 && first.isSettled() && second.isSettled())
    {
        const SeriesGains gains { first.wetVolume.getTargetValue(),  first.dryVolume.getTargetValue(),
                                  second.wetVolume.getTargetValue(), second.dryVolume.getTargetValue(),
                                  -limit,                            limit };
        mixSeriesStereo (block.getChannelPointer (0), block.getChannelPointer (1), dry.getReadPointer (0),
                         dry.getReadPointer (1), numSamples, gains);
        return;
    }

    // A gain ramping (it steps per sample), or a block that is not stereo: the two mixes and the
    // limit as three passes.
    first.mixWetSamples (block, dry);
    second.mixWetSamples (block, dry);

    const float low = -limit;
    const float high = limit;

    for (size_t channel = 0; channel < block.getNumChannels() && block.getNumSamples() > 0; ++channel)
    {
        auto* samples = block.getChannelPointer (channel);
        vDSP_vclip (samples, 1, &low, &high, samples, 1, (vDSP_Length) block.getNumSamples());
    }
}
} // namespace Halvoren
