#include "engine/TempoSyncedLfo.h"

#include "engine/TempoDivision.h"
#include "engine/ExactlyEqual.h"

#include <cmath>
#include <iterator>

namespace Halvoren
{
namespace
{
constexpr int rateSmoothingBlocks = 4;
constexpr float fallbackTempo = 120.0f;

// 0.66 exactly, not 2/3: the triplet division is defined by this float.
constexpr float tripletFactor = 0.66f;
constexpr float dottedFactor = 1.5f;
} // namespace

TempoSyncedLfo::TempoSyncedLfo (juce::String letter, juce::AudioProcessorValueTreeState& tree)
    : slotLetter (std::move (letter)), valueTreeState (tree)
{
    oscillator.waveform = BlepOscillator::sine;
    oscillator.sampleRate = 44100.0;
    oscillator.amplitude = 1.0;
    oscillator.pulseWidth = 0.0;
    oscillator.phase = 0.0;
}

void TempoSyncedLfo::prepare (float newSampleRate)
{
    oscillator.sampleRate = (double) newSampleRate;

    rateParameter.bindAndSnap (valueTreeState, rateStem + slotLetter, rateSmoothingBlocks);
    tempoParameter.bind (valueTreeState, tempoStem + slotLetter);
    tripleParameter.bind (valueTreeState, tripleStem + slotLetter);
    dottedParameter.bind (valueTreeState, dottedStem + slotLetter);
    waveParameter.bind (valueTreeState, waveStem + slotLetter);

    rate = rateParameter.smoother.getCurrentValue();
    wave = waveParameter.load();
    triplet = tripleParameter.load();
    dotted = dottedParameter.load();
    tempoLock = tempoParameter.load();

    // The division is taken over with the rate it comes from. Left at its value from before
    // (0 in a new instance), a locked LFO would realign on the first beat at that stale division
    // and only reach its own one beat later, wherever the host's blocks outlast the beat window.
    rateIndex = TempoDivision::indexForRate (rate);

    if (exactlyEqual (tempoLock, 1.0f) || resync)
    {
        oscillator.phase = 0.0;
        oscillator.increment = lockedIncrement (fallbackTempo);

        // 120 bpm only stands in until the next beat window, where the host's own tempo takes
        // over. Nothing else would realign a host tempo that has not changed since before this
        // preparation, and a locked LFO would keep the stand-in tempo for good.
        resync = exactlyEqual (tempoLock, 1.0f);
    }

    if (exactlyEqual (tempoLock, 0.0f))
        oscillator.increment = freeIncrement();

    oscillator.waveform = waveformForChoice ((int) wave);
}

void TempoSyncedLfo::update (bool isPlaying, float ppqPosition, float bpm) noexcept
{
    rate = rateParameter.next();
    wave = waveParameter.load();
    const float newTriplet = tripleParameter.load();
    const float newDotted = dottedParameter.load();

    if (! isPlaying)
        oscillator.phase = 0.0;

    const float lock = tempoParameter.load();

    if (! exactlyEqual (lock, tempoLock) && exactlyEqual (lock, 1.0f))
        resync = true;

    if (! exactlyEqual (bpm, lastBpm))
        resync = true;

    lastBpm = bpm;
    tempoLock = lock;

    // Realign with the division, triplet and dotted state of earlier blocks; a change made in
    // this block flags the next window instead. The beat fraction keeps the sign, so a position
    // before the song start always counts as in the window; it is only worked out while a
    // realignment is pending.
    if (resync && BlepOscillator::frac ((double) ppqPosition) < beatWindow)
    {
        oscillator.increment = lockedIncrement (bpm);
        oscillator.phase = 0.0;
        resync = false;
    }

    if (exactlyEqual (lock, 0.0f))
        oscillator.increment = freeIncrement();

    const float index = TempoDivision::indexForRate (rate);

    if (! exactlyEqual (index, rateIndex))
    {
        rateIndex = index;
        resync = true;
    }

    if (exactlyEqual (lock, 1.0f))
    {
        if (! exactlyEqual (newTriplet, triplet))
        {
            triplet = newTriplet;
            resync = true;
        }

        if (! exactlyEqual (newDotted, dotted))
        {
            dotted = newDotted;
            resync = true;
        }
    }

    oscillator.waveform = waveformForChoice ((int) wave);
}

void TempoSyncedLfo::run (int numSamples) noexcept
{
    if (numSamples <= 0)
        return;

    // Only the block's last value is ever seen, and getSample() changes nothing, so the waveform
    // is evaluated for that sample alone; the phase still moves on sample by sample, so that it
    // lands exactly where the per-sample run would leave it.
    oscillator.advancePhase (numSamples - 1);

    const double value = oscillator.getSample();
    oscillator.advancePhase();

    output = (float) ((value + 1.0) * 0.5);
}

double TempoSyncedLfo::lockedIncrement (float beatsPerMinute) const noexcept
{
    float cyclesPerBeat = TempoDivision::cyclesPerBeat (rateIndex);

    if (! exactlyEqual (triplet, 0.0f))
        cyclesPerBeat *= tripletFactor;

    if (! exactlyEqual (dotted, 0.0f))
        cyclesPerBeat *= dottedFactor;

    const float hertz = cyclesPerBeat * beatsPerMinute / 60.0f;

    // A host tempo that is negative or not a number stands the LFO still rather than running
    // its phase backwards or poisoning every value after it.
    if (! (hertz > 0.0f) || ! std::isfinite (hertz) || ! (oscillator.sampleRate > 0.0))
        return 0.0;

    return (double) hertz / oscillator.sampleRate;
}

double TempoSyncedLfo::freeIncrement() const noexcept
{
    if (! (oscillator.sampleRate > 0.0))
        return 0.0;

    return (double) rateHertz (rate, [this] (float normalised) { return rateRange.convertFrom0to1 (normalised); })
           / oscillator.sampleRate;
}

int TempoSyncedLfo::waveformForChoice (int choice) noexcept
{
    // In the order of the LFO_WAVE choices; a table rather than a jump through one.
    static constexpr int waveforms[] { BlepOscillator::sine,     BlepOscillator::square,
                                       BlepOscillator::saw,      BlepOscillator::ramp,
                                       BlepOscillator::triangle, BlepOscillator::halfRectifiedSine,
                                       BlepOscillator::trapezoid, BlepOscillator::variableTrapezoid };

    return (unsigned int) choice < std::size (waveforms) ? waveforms[choice] : BlepOscillator::sine;
}
} // namespace Halvoren
