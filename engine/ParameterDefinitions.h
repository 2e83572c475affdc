#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

/**
    What each of the plug-in's parameters is: its ID (or, for a modulation slot's parameter, the
    stem its slot letter follows), its display name, range, default, choice texts and version
    hint, and the order they are registered in. The engine binds by these IDs, the editor
    attaches by them, the tests and tools look them up by them; nothing else spells them.
*/
namespace Halvoren::Parameters
{
/** One parameter. A choice has choice texts; a float has none. */
struct Definition
{
    /** The ID, or the ID stem of a slot parameter (the slot letter is appended). */
    const char* id;

    /** The display name; a slot parameter's is followed by " " and its letter unless
        `letterInName` is false. */
    const char* name;

    /** Floats: the range and the default value. Choices: the default index. */
    float minimum;
    float maximum;
    float interval;
    float skew;
    float defaultValue;

    /** Choices: the texts, in index order; nullptr and 0 for a float. */
    const char* const* choices;
    int numChoices;

    int versionHint;
    bool letterInName;

    constexpr bool isChoice() const noexcept { return numChoices > 0; }

    /** The float's range as registered. */
    juce::NormalisableRange<float> range() const { return { minimum, maximum, interval, skew }; }

    /** The choice texts as registered. */
    juce::StringArray choiceTexts() const { return { choices, numChoices }; }

    /** The full ID; for a slot parameter, with the slot's letter. */
    juce::String idFor (const juce::String& slotLetter = {}) const { return juce::String (id) + slotLetter; }

    /** The display name; for a slot parameter, with the slot's letter where it carries one. */
    juce::String nameFor (const juce::String& slotLetter = {}) const;
};

/** A float parameter on the 0.01 grid (the grid JUCE gives a float registered by its bounds)
    unless an interval and skew are given. */
constexpr Definition floatParameter (const char* id, const char* name, float minimum, float defaultValue, int versionHint,
                                     float interval = 0.01f, float skew = 1.0f, bool letterInName = true)
{
    return { id, name, minimum, 1.0f, interval, skew, defaultValue, nullptr, 0, versionHint, letterInName };
}

template <size_t numTexts>
constexpr Definition choiceParameter (const char* id, const char* name, const char* const (&texts)[numTexts],
                                      int defaultIndex, int versionHint, bool letterInName = true)
{
    return { id, name, 0.0f, (float) (numTexts - 1), 1.0f, 1.0f, (float) defaultIndex, texts, (int) numTexts, versionHint,
             letterInName };
}

inline constexpr const char* offOn[] { "Off", "On" };
inline constexpr const char* onBypass[] { "On", "Bypass" };
inline constexpr const char* inputSidechain[] { "Input", "Sidechain" };

//==============================================================================
/** A modulation slot's parameters: ID stems, each ID ends in the slot letter. */
namespace Modulation
{
inline constexpr const char* sources[] { "ADSR", "LFO", "EF" };
// The only slot parameter whose display name carries no slot letter.
inline constexpr auto source = choiceParameter ("MOD_SOURCE", "Modulation Source", sources, 1, 1, false);
} // namespace Modulation

namespace Lfo
{
inline constexpr const char* tempoChoices[] { "Unlocked", "Locked" };
inline constexpr const char* waves[] { "Sine", "Square", "Saw", "Ramp", "Tri.", "Rec.", "Pulse", "Trap" };

inline constexpr auto rate = floatParameter ("LFO_RATE", "LFO Rate", 0.0f, 0.25f, 1);
inline constexpr auto tempo = choiceParameter ("LFO_TEMPO", "LFO Tempolock", tempoChoices, 1, 1);
inline constexpr auto triple = choiceParameter ("LFO_TRIPLE", "LFO Triple", offOn, 0, 1);
inline constexpr auto dotted = choiceParameter ("LFO_DOTTED", "LFO Dotted", offOn, 0, 1);
inline constexpr auto wave = choiceParameter ("LFO_WAVE", "LFO Wave", waves, 0, 1);

/** A free LFO_RATE in hertz: 0.0001 to 20 Hz with a fourth-power taper (skew 0.25). */
inline juce::NormalisableRange<float> rateHertz() { return { 0.0001f, 20.0f, 0.0f, 0.25f }; }
} // namespace Lfo

namespace Envelope
{
inline constexpr auto attack = floatParameter ("MOD_ADSR_ATTACK", "ADSR Attack", 0.0f, 0.025f, 1);
inline constexpr auto decay = floatParameter ("MOD_ADSR_DECAY", "ADSR Decay", 0.0f, 0.5f, 1);
inline constexpr auto sustain = floatParameter ("MOD_ADSR_SUSTAIN", "ADSR Sustain", 0.0f, 0.25f, 1);
inline constexpr auto release = floatParameter ("MOD_ADSR_RELEASE", "ADSR Release", 0.0f, 0.025f, 1);
inline constexpr auto threshold = floatParameter ("MOD_ADSR_THRESH", "ADSR Trigger", 0.0f, 0.15f, 1);
inline constexpr auto sidechain = choiceParameter ("MOD_ADSR_SC", "ADSR Sidechain", inputSidechain, 0, 1);
} // namespace Envelope

namespace Follower
{
inline constexpr auto sidechain = choiceParameter ("SDCHN", "Follower Sidechain", inputSidechain, 0, 1);
inline constexpr auto gain = floatParameter ("GAIN", "Follower threshold", -1.0f, 0.0f, 1);
inline constexpr auto rise = floatParameter ("RISE", "Follower rise", 0.0f, 0.1f, 1);
inline constexpr auto fall = floatParameter ("FALL", "Follower fall", 0.0f, 0.1f, 1);
} // namespace Follower

//==============================================================================
namespace Decimator
{
inline constexpr const char* modes[] { "Aliased", "Swamped", "Soup" };

/** Skew 5: most of the knob's travel lies near the top of the range. */
inline constexpr auto amount = floatParameter ("DECIMATOR", "Decimator", 0.0f, 1.0f, 1, 0.0f, 5.0f);
inline constexpr auto amountA = floatParameter ("DECIMATOR_MODULATION_AMOUNT_A", "Decimator A Modulation Amount", -1.0f, 0.0f, 1);
inline constexpr auto amountB = floatParameter ("DECIMATOR_MODULATION_AMOUNT_B", "Decimator B Modulation Amount", -1.0f, 0.0f, 1);
inline constexpr auto jitter = floatParameter ("DECIMATOR_JITTER", "Decimator Jitter", 0.0f, 0.0f, 1);
inline constexpr auto dither = floatParameter ("DECIMATOR_DITHER", "Decimator Dither", 0.0f, 0.0f, 1);
inline constexpr auto mode = choiceParameter ("DECIMATOR_MODE", "Decimator Mode", modes, 0, 1);
inline constexpr auto saturator = floatParameter ("DECIMATOR_SATURATOR", "Decimator Saturation", 0.0f, 0.0f, 1);
inline constexpr auto dc = choiceParameter ("DECIMATOR_DC", "Decimator DC Offset", offOn, 1, 1);
inline constexpr auto bitReduction = floatParameter ("DECIMATOR_BITREDUX", "Decimator Bit Reduction", 0.0f, 0.0f, 1);
inline constexpr auto crunch = floatParameter ("DECIMATOR_BITREDUX_CRUNCH", "Decimator RM", 0.0f, 0.0f, 1);
inline constexpr auto bypass = choiceParameter ("DECIMATOR_BYPASS", "Decimator Bypass", onBypass, 0, 1);
} // namespace Decimator

namespace Formant
{
inline constexpr const char* vowelPairs[] { "AE", "OA", "EO", "AYA", "IE" };

inline constexpr auto morph = floatParameter ("FORMANT_MORPH", "Formant Morph", 0.0f, 0.0f, 1);
inline constexpr auto amountA = floatParameter ("FORMANT_MODULATION_AMOUNT_A", "Formant A Modulation Amount", -1.0f, 0.0f, 1);
inline constexpr auto amountB = floatParameter ("FORMANT_MODULATION_AMOUNT_B", "Formant B Modulation Amount", -1.0f, 0.0f, 1);
inline constexpr auto resonance = floatParameter ("FORMANT_RESONANCE", "Formant Resonance", 0.0f, 0.0f, 1);
inline constexpr auto mode = choiceParameter ("FORMANT_MODE", "Formant Mode", vowelPairs, 0, 1);
inline constexpr auto bypass = choiceParameter ("FORMANT_BYPASS", "Formant Bypass", onBypass, 1, 1);
} // namespace Formant

namespace Filter
{
inline constexpr const char* modes[] { "LP", "HP" };

inline constexpr auto cutoff = floatParameter ("FILTER_CUTOFF", "Filter Cutoff", 0.0f, 0.95f, 1);
inline constexpr auto amountA = floatParameter ("FILTER_CUTOFF_AMOUNT_A", "Filter A Modulation Amount", -1.0f, 0.0f, 1);
inline constexpr auto amountB = floatParameter ("FILTER_CUTOFF_AMOUNT_B", "Filter B Modulation Amount", -1.0f, 0.0f, 1);
inline constexpr auto resonance = floatParameter ("FILTER_RESONANCE", "Filter Resonance", 0.0f, 0.0f, 1);
inline constexpr auto mode = choiceParameter ("FILTER_MODE", "Filter Mode", modes, 0, 1);
inline constexpr auto bypass = choiceParameter ("FILTER_BYPASS", "Filter Bypass", onBypass, 0, 1);

/** FILTER_CUTOFF in hertz: 20 Hz to 21 kHz on a square law (skew 0.5). */
inline juce::NormalisableRange<float> cutoffHertz() { return { 20.0f, 21000.0f, 0.0f, 0.5f }; }

/** FILTER_RESONANCE as the filter's Q: 1/sqrt 2 to 20 on a square law. */
inline juce::NormalisableRange<float> resonanceQ() { return { 0.70710677f, 20.0f, 0.0f, 0.5f }; }
} // namespace Filter

namespace Master
{
inline constexpr auto bypass = choiceParameter ("BYPASS", "Bypass", offOn, 0, 2);
inline constexpr auto softClip = choiceParameter ("MSTR_SOFTCLIP", "Soft Clipping", offOn, 0, 2);
inline constexpr auto mix = floatParameter ("MSTR_MIX", "Master Mix", 0.0f, 1.0f, 2);
inline constexpr auto preAmp = floatParameter ("MSTR_SOFTCLIP_SLDR", "Pre-Amp", 0.0f, 0.0f, 2);
inline constexpr auto inputLevel = floatParameter ("MSTR_IN", "Input Level", 0.0f, 0.75f, 2);
inline constexpr auto outputLevel = floatParameter ("MSTR_OUT", "Output Level", 0.0f, 0.75f, 2);
inline constexpr auto pan = floatParameter ("MSTR_PAN", "Master Pan", -1.0f, 0.0f, 2);
} // namespace Master

//==============================================================================
/** A modulation slot's 16 parameters in registration order. */
inline constexpr const Definition* slotParameters[] {
    &Modulation::source,
    &Lfo::rate, &Lfo::tempo, &Lfo::triple, &Lfo::dotted, &Lfo::wave,
    &Envelope::attack, &Envelope::decay, &Envelope::sustain, &Envelope::release, &Envelope::threshold, &Envelope::sidechain,
    &Follower::sidechain, &Follower::gain, &Follower::rise, &Follower::fall,
};

/** The parameters after both slots' in registration order: the three sections, then the master's. */
inline constexpr const Definition* sectionParameters[] {
    &Decimator::amount, &Decimator::amountA, &Decimator::amountB, &Decimator::jitter, &Decimator::dither,
    &Decimator::mode, &Decimator::saturator, &Decimator::dc, &Decimator::bitReduction, &Decimator::crunch,
    &Decimator::bypass,
    &Formant::morph, &Formant::amountA, &Formant::amountB, &Formant::resonance, &Formant::mode, &Formant::bypass,
    &Filter::cutoff, &Filter::amountA, &Filter::amountB, &Filter::resonance, &Filter::mode, &Filter::bypass,
    &Master::bypass, &Master::softClip, &Master::mix, &Master::preAmp, &Master::inputLevel, &Master::outputLevel,
    &Master::pan,
};

/** The slot letters, in registration order. */
inline constexpr const char* slotLetters[] { "A", "B" };

using ParameterList = std::vector<std::unique_ptr<juce::RangedAudioParameter>>;

/** The parameter a definition describes; a slot parameter's with its slot letter. */
std::unique_ptr<juce::RangedAudioParameter> create (const Definition& definition, const juce::String& slotLetter = {});

/** Appends a slot's 16 parameters in registration order. */
void addSlotParameters (ParameterList& parameters, const juce::String& slotLetter);

/** Appends the sections' and the master's 30 parameters in registration order. */
void addSectionParameters (ParameterList& parameters);
} // namespace Halvoren::Parameters
