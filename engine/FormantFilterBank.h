#pragma once

#include "platform/StereoPair.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

namespace Halvoren
{
/**
    Four peak filters in series on each of two channels, set from a table of five vowels
    (A, E, O, I, Y). A vowel pair and a morph position pick the interpolated formants; the
    resonance widens every formant's Q.

    The owner writes morph, resonance, mode and sampleRate, then calls updateCoefficients()
    once per block; the morph is smoothed again here over two updates.
*/
class FormantFilterBank
{
public:
    /** Frequency in hertz, Q and gain of one formant. */
    struct Formant
    {
        float frequency = 0.0f;
        float q = 0.0f;
        float gain = 0.0f;
    };

    static constexpr int numVowels = 5;
    static constexpr int numFormants = 4;
    static constexpr int numChannels = 2;
    static constexpr int numModes = 5;

    /** Rows of the vowel table. */
    enum Vowel
    {
        vowelA = 0,
        vowelE,
        vowelO,
        vowelI,
        vowelY
    };

    /** For each mode (vowel pair), the vowel at morph 0 and the vowel at morph 1. */
    static constexpr std::array<std::array<int, 2>, numModes> vowelPairs { {
        { { vowelA, vowelE } },   // "AE"
        { { vowelO, vowelA } },   // "OA"
        { { vowelE, vowelO } },   // "EO"
        { { vowelA, vowelY } },   // "AYA"
        { { vowelI, vowelE } },   // "IE"
    } };

    /** Builds the coefficient objects (one per formant, shared by both channels). */
    FormantFilterBank();

    /** Zeroes the state of all eight filters. */
    void reset() noexcept;

    /** Gives the morph smoother its two-update ramp and snaps it to its target, then aims it at
        the present morph. */
    void resetMorphSmoother() noexcept;

    /** Audio or preparation thread: advances the morph smoother one step and rewrites the
        formants and every filter's coefficients from morph, resonance, mode and sampleRate.
        Allocates nothing. */
    void updateCoefficients() noexcept;

    /** Runs formants 1 to 4 in series on channels 0 and 1 of the block, in place. */
    void process (juce::dsp::AudioBlock<float> block) noexcept;

    /** The current (interpolated and clamped) values of formant `index` (0..3). */
    const Formant& getFormant (int index) const noexcept { return formants[(size_t) index]; }

    /** The coefficients both channels' filters for formant `index` (0..3) run with. */
    const juce::dsp::IIR::Coefficients<float>& getCoefficients (int index) const noexcept
    {
        return *coefficients[(size_t) index];
    }

    /** The position the bank moves towards: 0 is the pair's first vowel, 1 its second. */
    float morph = 0.0f;

    /** 0..1; 1 adds 0.5 to every formant's Q. */
    float resonance = 1.0f;

    /** The vowel pair, an index into vowelPairs (limited to its range where used). */
    int mode = 1;

    /** The rate the coefficients are made for. */
    float sampleRate = 44100.0f;

private:
    /** Rewrites the formants and the coefficients for morph position `s` and a vowel pair. */
    void makeCoefficients (float s, int pairIndex) noexcept;

    /** Copies formant `index`'s coefficients into both lanes of pairedCoefficients. */
    void pairCoefficients (int index) noexcept;

    /** Frequency, Q and gain of four formants for each vowel; formant 4 is always a cut. */
    const float vowelTable[numVowels][numFormants][3] = {
        { { 750.0f, 6.0f, 4.0f }, { 1050.0f, 4.0f, 3.0f }, { 2150.0f, 2.5f, 2.0f }, { 1550.0f, 1.0f, 0.75f } },
        { { 500.0f, 5.0f, 4.0f }, { 2100.0f, 3.0f, 3.0f }, { 2350.0f, 0.25f, 1.0f }, { 1250.0f, 3.0f, 0.65f } },
        { { 460.0f, 5.0f, 4.0f }, { 875.0f, 3.0f, 4.0f }, { 2250.0f, 0.25f, 1.0f }, { 1500.0f, 1.0f, 0.75f } },
        { { 320.0f, 6.0f, 5.0f }, { 2426.0f, 3.0f, 4.0f }, { 2750.0f, 2.25f, 1.0f }, { 800.0f, 2.0f, 0.5f } },
        { { 320.0f, 4.0f, 5.0f }, { 1930.0f, 4.0f, 3.0f }, { 2700.0f, 0.25f, 1.0f }, { 1250.0f, 4.0f, 0.5f } },
    };

    std::array<Formant, numFormants> formants {};
    juce::SmoothedValue<float> morphSmoother;

    std::array<juce::dsp::IIR::Coefficients<float>::Ptr, numFormants> coefficients;

    /** Smoothed morph, resonance, vowel pair and rate the coefficients were last made from. */
    float madeFromMorph = 0.0f, madeFromResonance = 0.0f, madeFromSampleRate = 0.0f;
    int madeFromPair = 0;
    bool coefficientsMade = false;

    /** Each formant's b0, b1, b2, a1 and a2 in both lanes, as the block loop uses them. */
    StereoPair pairedCoefficients[numFormants][5];

    /** Each filter's two state values, as JUCE's second-order IIR filter keeps them (transposed
        direct form II), the left channel's in the first lane and the right's in the second:
        state[formant][0] is its first, [1] its second. */
    StereoPair state[numFormants][2];
};
} // namespace Halvoren
