/*
 * Checks the parameter definition tables against a live processor. The tables are flattened into
 * the expected registration order and compared index by index with what the processor holds.
 * Separate tests check that IDs are distinct and that engine members carry the defined IDs.
 */
#include "engine/ParameterDefinitions.h"
#include "support/Parameters.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
namespace P = Halvoren::Parameters;

struct DefinedParameter
{
    const P::Definition* definition;
    // Empty for section parameters, which belong to no slot.
    juce::String slotLetter;
};

/** Every definition as registered: both slots' stems with their letter, then the rest. */
std::vector<DefinedParameter> definedParameters()
{
    std::vector<DefinedParameter> all;

    // The letter is the outer loop, so one slot's whole set comes before the next slot's. Swapping
    // the loops would break the index-by-index comparison.
    for (const char* letter : P::slotLetters)
        for (const auto* definition : P::slotParameters)
            all.push_back ({ definition, letter });

    for (const auto* definition : P::sectionParameters)
        all.push_back ({ definition, {} });

    return all;
}
} // namespace

TEST (ParameterDefinitions, EachIdAndStemIsDefinedOnce)
{
    std::set<std::string> ids;

    // Both calls fill the same set, so an ID shared between the two tables fails as well as a
    // repeat within one.
    auto insert = [&ids] (const auto& definitions)
    {
        for (const auto* definition : definitions)
            EXPECT_TRUE (ids.insert (definition->id).second) << definition->id;
    };

    insert (P::slotParameters);
    insert (P::sectionParameters);

    // Stems count once here but are registered once per slot: 16 stems and 30 section parameters
    // make 46 definitions and 2 * 16 + 30 = 62 parameters.
    EXPECT_EQ (ids.size(), 46u);
}

TEST (ParameterDefinitions, TheProcessorRegistersEachDefinitionInItsOrder)
{
    TemplateProcessor processor;
    const auto defined = definedParameters();
    const auto& parameters = processor.getParameters();
    // Must stop the test on a mismatch, since the loop indexes both lists with the same i.
    ASSERT_EQ ((int) defined.size(), parameters.size());

    for (int i = 0; i < parameters.size(); ++i)
    {
        const auto& [definition, letter] = defined[(size_t) i];
        const auto id = definition->idFor (letter);
        SCOPED_TRACE (id);

        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (parameters[i]);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->getParameterID(), id);
        EXPECT_EQ (parameter->getName (256), definition->nameFor (letter));
        EXPECT_EQ (parameter->getVersionHint(), definition->versionHint);

        if (definition->isChoice())
        {
            auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter);
            ASSERT_NE (choice, nullptr);
            EXPECT_EQ (choice->choices, definition->choiceTexts());
            // For a choice, the default is the index of the chosen text.
            EXPECT_EQ (choice->getIndex(), (int) definition->defaultValue);
        }
        else
        {
            const auto range = definition->range();
            const auto& registered = parameter->getNormalisableRange();
            EXPECT_EQ (registered.start, range.start);
            EXPECT_EQ (registered.end, range.end);
            EXPECT_EQ (registered.interval, range.interval);
            EXPECT_EQ (registered.skew, range.skew);
            // The default is snapped before comparing, as the parameter holds a legal value: in a
            // range from 0 with interval 0.25, a default of 0.3 is expected as 0.25.
            EXPECT_EQ (KestraniTest::parameterValue (processor, id), range.snapToLegalValue (definition->defaultValue));
        }
    }
}

TEST (ParameterDefinitions, SectionsAndSlotsBindByTheDefinedIds)
{
    TemplateProcessor processor;
    const auto& chain = processor.effectChain;
    // A reference into the processor, which must outlive it. Slot rows join stem and letter, as
    // the definitions' idFor ("B") is expected to.
    const auto& slot = chain.modulationSourceB;

    // Each row: an ID as the engine binds it, and the definition's.
    const std::vector<std::pair<juce::String, juce::String>> rows {
        { chain.decimatorSection.decimatorId, P::Decimator::amount.id },
        { chain.decimatorSection.bypassId, P::Decimator::bypass.id },
        { chain.formantSection.modeId, P::Formant::mode.id },
        { chain.filterSection.cutoffId, P::Filter::cutoff.id },
        { processor.masterSection.preAmpId, P::Master::preAmp.id },
        { slot.sourceStem + slot.slotLetter, P::Modulation::source.idFor ("B") },
        { slot.lfo.rateStem + slot.lfo.slotLetter, P::Lfo::rate.idFor ("B") },
        { slot.envelope.sidechainStem + slot.envelope.slotLetter, P::Envelope::sidechain.idFor ("B") },
        { slot.follower.gainStem + slot.follower.slotLetter, P::Follower::gain.idFor ("B") },
    };

    for (const auto& [member, defined] : rows)
    {
        EXPECT_EQ (member, defined);
        // Equal strings alone could both name an unregistered parameter; getParameter returns null
        // for an unknown ID.
        EXPECT_NE (processor.valueTreeState.getParameter (member), nullptr) << member;
    }
}
