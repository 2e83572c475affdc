/*
 * Turns the constexpr definitions into JUCE parameters and appends them to a list in table order.
 * Both list functions go through create(), which picks the class from the presence of choice
 * texts.
 */
#include "engine/ParameterDefinitions.h"

namespace Halvoren::Parameters
{
juce::String Definition::nameFor (const juce::String& slotLetter) const
{
    // With slot A, LFO_RATE becomes the ID LFO_RATEA and the name LFO Rate A; MOD_SOURCE keeps one
    // name for both slots, so only its ID tells them apart.
    if (slotLetter.isEmpty() || ! letterInName)
        return name;

    return juce::String (name) + " " + slotLetter;
}

std::unique_ptr<juce::RangedAudioParameter> create (const Definition& definition, const juce::String& slotLetter)
{
    const juce::ParameterID parameterId { definition.idFor (slotLetter), definition.versionHint };
    const auto name = definition.nameFor (slotLetter);

    if (definition.isChoice())
        return std::make_unique<juce::AudioParameterChoice> (parameterId, name, definition.choiceTexts(),
                                                             (int) definition.defaultValue);

    return std::make_unique<juce::AudioParameterFloat> (parameterId, name, definition.range(), definition.defaultValue);
}

void addSlotParameters (ParameterList& parameters, const juce::String& slotLetter)
{
    for (const auto* definition : slotParameters)
        parameters.push_back (create (*definition, slotLetter));
}

void addSectionParameters (ParameterList& parameters)
{
    for (const auto* definition : sectionParameters)
        parameters.push_back (create (*definition));
}
} // namespace Halvoren::Parameters
