#include "engine/BitCrusher.h"

#include "engine/SameBits.h"
#include "platform/StereoPair.h"
#include "engine/ExactlyEqual.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Halvoren
{
namespace
{
// The crunch and DC terms are each kept small next to the quantised signal.
constexpr float termLimit = 0.1f;
constexpr float dcShare = 0.25f;

// Below this many steps the double quotient's truncation is exact (see truncateToStep).
constexpr double truncationLimit = 1048576.0;
/** All bits set where the DC term is on, none where off: the mask the vector loop applies. */
float dcOn (bool on) noexcept
{
    const uint32_t bits = on ? 0xffffffffu : 0u;
    float mask;
    std::memcpy (&mask, &bits, sizeof (mask));
    return mask;
}

struct Terms
{
    float step;
    double inverseStep;
    double depth;
    bool dcTermOn;
};

#if KESTRANI_STEREO_PAIR_SSE
/** crushFast<true, false> four samples at a time: the same conversions, products and sums per
    lane, and the limit of the DC term as jlimit takes it (a NaN passes through). */
size_t crushPowerOfTwoStepWithoutCrunch (float* samples, size_t length, float step, double inverseStep, bool dcTermOn) noexcept
{
    const __m128d inverse = _mm_set1_pd (inverseStep);
    const __m128d stepSize = _mm_set1_pd ((double) step);
    const __m128 low = _mm_set1_ps (-termLimit);
    const __m128 high = _mm_set1_ps (termLimit);
    const __m128 share = _mm_set1_ps (dcOn (dcTermOn));
    size_t i = 0;

    for (; i + 4 <= length; i += 4)
    {
        const __m128 x = _mm_loadu_ps (samples + i);
        const __m128i lowerWhole = _mm_cvttpd_epi32 (_mm_mul_pd (_mm_cvtps_pd (x), inverse));
        const __m128i upperWhole = _mm_cvttpd_epi32 (_mm_mul_pd (_mm_cvtps_pd (_mm_movehl_ps (x, x)), inverse));
        const __m128 lowerQuantised = _mm_cvtpd_ps (_mm_mul_pd (_mm_cvtepi32_pd (lowerWhole), stepSize));
        const __m128 upperQuantised = _mm_cvtpd_ps (_mm_mul_pd (_mm_cvtepi32_pd (upperWhole), stepSize));
        const __m128 quantised = _mm_add_ps (_mm_movelh_ps (lowerQuantised, upperQuantised), _mm_setzero_ps());

        // jlimit (-0.1, 0.1, v): below the low end the low end, else above the high end the high end.
        const __m128 v = _mm_mul_ps (_mm_set1_ps (dcShare), x);
        const __m128 isLow = _mm_cmplt_ps (v, low);
        const __m128 isHigh = _mm_cmplt_ps (high, v);
        const __m128 limited = _mm_or_ps (_mm_and_ps (isLow, low),
                                          _mm_andnot_ps (isLow, _mm_or_ps (_mm_and_ps (isHigh, high), _mm_andnot_ps (isHigh, v))));
        const __m128 dcTerm = _mm_and_ps (limited, share);

        _mm_storeu_ps (samples + i, _mm_add_ps (quantised, dcTerm));
    }

    return i;
}
#endif

/** The quantiser with the crunch and DC terms, for samples below the fast limit. Dividing by
    a power-of-two step is multiplying by its inverse, exactly. Without crunch, x * 0 * 0 is a
    zero that leaves the sum as it is (the quantised value is never -0), so it is left out. */
template <bool powerOfTwoStep, bool withCrunch>
void crushFast (float* samples, const double* carrier, size_t length, const Terms& terms) noexcept
{
    // Copied out, so that the stores to the samples cannot be taken to change them.
    const float step = terms.step;
    const double inverseStep = terms.inverseStep;
    const double depth = terms.depth;
    const float dcOn = terms.dcTermOn ? 1.0f : 0.0f;

    size_t i = 0;

   #if KESTRANI_STEREO_PAIR_SSE
    if constexpr (powerOfTwoStep && ! withCrunch)
        i = crushPowerOfTwoStepWithoutCrunch (samples, length, step, inverseStep, terms.dcTermOn);
   #endif

    for (; i < length; ++i)
    {
        const float x = samples[i];
        const double quotient = powerOfTwoStep ? (double) x * inverseStep : (double) x / (double) step;
        const float quantised = (float) ((double) (int) quotient * (double) step) + 0.0f;
        const float dcTerm = ! exactlyEqual (dcOn, 0.0f) ? juce::jlimit (-termLimit, termLimit, dcShare * x) : 0.0f;

        if constexpr (withCrunch)
        {
            const float crunchTerm = juce::jlimit (-termLimit, termLimit, (float) ((double) x * depth * carrier[i]));
            samples[i] = quantised + crunchTerm + dcTerm;
        }
        else
        {
            samples[i] = quantised + dcTerm;
        }
    }
}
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

void BitCrusher::updateQuantiser() noexcept
{
    // A function of the bit reduction and the rate alone; most blocks repeat both.
    if (quantiserValid && sameBits (bitReduction, quantiserReduction) && sameBits (sampleRate, quantiserRate))
        return;

    quantiserValid = true;
    quantiserReduction = bitReduction;
    quantiserRate = sampleRate;

    auto& q = quantiser;
    q.steps = stepsPerUnit (bitReduction);
    q.step = 1.0f / q.steps;
    q.carrierIncrement = (double) q.steps / (double) sampleRate;

    // At the default bit reduction the step is 2^-14.
    int exponent = 0;
    q.stepIsPowerOfTwo = exactlyEqual (std::frexp (q.step, &exponent), 0.5f);
    q.inverseStep = 1.0 / (double) q.step;

    // Beyond this magnitude a sample takes fmodf itself (see truncateToStep).
    q.fastLimit = (float) (truncationLimit * (double) q.step);
}

void BitCrusher::process (juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto numSamples = block.getNumSamples();
    const auto numChannels = juce::jmin ((size_t) 2, block.getNumChannels());
    const bool dcTermOn = exactlyEqual (dcOn, 1.0f);
    const double depth = (double) crunch;

    updateQuantiser();
    const float step = quantiser.step;
    const double inverseStep = quantiser.inverseStep;
    const float fastLimit = quantiser.fastLimit;
    const bool stepIsPowerOfTwo = quantiser.stepIsPowerOfTwo;

    ringOscillator.increment = quantiser.carrierIncrement;

    // With no crunch the carrier's value is multiplied away (as a zero), so only its phase
    // needs to move.
    const bool needsCarrier = ! exactlyEqual (depth, 0.0);

    // The carrier is shared by both channels; it is run ahead for a chunk of samples, so that
    // each channel's arithmetic below is one plain loop the compiler can vectorise.
    constexpr size_t chunkLength = 256;
    double carrier[chunkLength];

    for (size_t start = 0; start < numSamples; start += chunkLength)
    {
        const auto length = juce::jmin (chunkLength, numSamples - start);

        if (needsCarrier)
        {
            ringOscillator.render (carrier, (int) length);
        }
        else
        {
            ringOscillator.advancePhase ((int) length);
        }

        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            auto* samples = block.getChannelPointer (channel) + start;

            // Four running maxima, then the largest of them: the same value as one running
            // maximum (a maximum does not depend on the order, and a NaN is passed over by
            // either), in a loop the compiler can vectorise.
            float maxima[4] { 0.0f, 0.0f, 0.0f, 0.0f };
            size_t scanned = 0;
            for (; scanned + 4 <= length; scanned += 4)
                for (size_t lane = 0; lane < 4; ++lane)
                    maxima[lane] = juce::jmax (maxima[lane], std::abs (samples[scanned + lane]));
            for (; scanned < length; ++scanned)
                maxima[0] = juce::jmax (maxima[0], std::abs (samples[scanned]));
            const float largest = juce::jmax (juce::jmax (maxima[0], maxima[1]), juce::jmax (maxima[2], maxima[3]));

            // Written as one expression per sample in the order the per-sample version used, so
            // every result is the same float.
            if (largest < fastLimit)
            {
                const Terms terms { step, inverseStep, depth, dcTermOn };

                if (stepIsPowerOfTwo)
                    needsCarrier ? crushFast<true, true> (samples, carrier, length, terms)
                                 : crushFast<true, false> (samples, carrier, length, terms);
                else
                    needsCarrier ? crushFast<false, true> (samples, carrier, length, terms)
                                 : crushFast<false, false> (samples, carrier, length, terms);
            }
            else
            {
                for (size_t i = 0; i < length; ++i)
                {
                    const float x = samples[i];
                    const float quantised = truncateToStep (x, step);
                    const double carrierValue = needsCarrier ? carrier[i] : 0.0;
                    const float crunchTerm = juce::jlimit (-termLimit, termLimit, (float) ((double) x * depth * carrierValue));
                    const float dcTerm = dcTermOn ? juce::jlimit (-termLimit, termLimit, dcShare * x) : 0.0f;
                    samples[i] = quantised + crunchTerm + dcTerm;
                }
            }
        }
    }
}

float BitCrusher::truncateToStep (float x, float step) noexcept
{
    // x - fmodf (x, step): x truncated towards zero to a multiple of the step, and rounded once
    // to float by the subtraction. A quotient that is not a whole number lies at least 2^-25 from
    // one, while the double division is off by at most 2^-53 of it, so below 2^20 its truncation is
    // the exact multiple n; n x step is exact in double, and rounding it to float is the rounding
    // the subtraction does. Adding zero turns the -0 of a small negative x into fmodf's +0.
    // Beyond 2^20 steps (a huge sample on a fine step) fmodf itself is used.
    const double quotient = (double) x / (double) step;

    if (std::abs (quotient) < truncationLimit)
        return (float) (std::trunc (quotient) * (double) step) + 0.0f;

    return x - std::fmod (x, step);
}
} // namespace Halvoren
