#pragma once

#include "engine/BlepOscillator.h"
#include "engine/BoundParameter.h"
#include "engine/LastValueCache.h"
#include "engine/ParameterDefinitions.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace Halvoren
{
/**
    The LFO of one modulation slot: a band-limited oscillator whose rate is free in hertz or
    locked to the host tempo (with triplet and dotted factors). A locked rate, like any tempo or
    division change, takes effect at the start of a beat, where the cycle is realigned to 0.
    While the transport is stopped the cycle restarts in every block.

    prepare() on the preparation thread; update() and run() once per block on the audio thread,
    where they allocate nothing and take no lock.
*/
class TempoSyncedLfo
{
public:
    TempoSyncedLfo (juce::String letter, juce::AudioProcessorValueTreeState& tree);

    /** Binds the parameters, snaps the rate smoother and recomputes the increment (a locked rate
        at 120 bpm until the next beat window). Keeps the phase unless locked or realigning. */
    void prepare (float newSampleRate);

    /** Reads this block's parameters and play-head values; call before run(). */
    void update (bool isPlaying, float ppqPosition, float bpm) noexcept;

    /** Advances the oscillator over `numSamples` samples; `output` becomes the last value. */
    void run (int numSamples) noexcept;

    /** The oscillator as the LFO drives it (read-only). */
    const BlepOscillator& getOscillator() const noexcept { return oscillator; }

    /** Value at the last sample of the last run: (v + 1) / 2, in 0..1 for all waveforms but
        "Rec.", which lies in about 0.18..1.18. 0 before the first run. */
    float output = 0.0f;

    /** Beats after a beat's start within which a pending realignment happens. */
    static constexpr double beatWindow = 0.025;

    /** Parameter ID stems; the slot letter is appended when they bind. */
    const juce::String rateStem { Parameters::Lfo::rate.id };
    const juce::String tempoStem { Parameters::Lfo::tempo.id };
    const juce::String tripleStem { Parameters::Lfo::triple.id };
    const juce::String dottedStem { Parameters::Lfo::dotted.id };
    const juce::String waveStem { Parameters::Lfo::wave.id };
    const juce::String slotLetter;

private:
    double lockedIncrement (float beatsPerMinute) const noexcept;
    double freeIncrement() const noexcept;
    static int waveformForChoice (int choice) noexcept;

    juce::AudioProcessorValueTreeState& valueTreeState;

    /** 0.0001 to 20 Hz with a fourth-power taper. */
    const juce::NormalisableRange<float> rateRange = Parameters::Lfo::rateHertz();

    /** Hertz for the last smoothed rate (the skewed mapping costs a log and an exp). */
    mutable LastValueCache rateHertz;

    BlepOscillator oscillator;
    SmoothedParameter rateParameter;
    BoundParameter tempoParameter;
    BoundParameter tripleParameter;
    BoundParameter dottedParameter;
    BoundParameter waveParameter;

    float rate = 0.0f;
    float rateIndex = 0.0f;
    float tempoLock = 0.0f;
    float triplet = 0.0f;
    float dotted = 0.0f;
    float wave = 0.0f;
    bool resync = false;
    float lastBpm = 0.0f;
};
} // namespace Halvoren
