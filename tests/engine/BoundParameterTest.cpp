/*
 * Checks the bound and the smoothed parameter against a processor's parameter tree. Each test sets
 * values through the processor and reads them back through the object under test. A bound
 * parameter follows the raw value at once, while a smoothed one snaps to it when bound and then
 * ramps to later values over a fixed number of steps.
 */
#include "engine/BoundParameter.h"
#include "engine/ParameterDefinitions.h"
#include "support/Parameters.h"

#include <gtest/gtest.h>

namespace
{
namespace P = Halvoren::Parameters;

class BoundParameterTest : public ::testing::Test
{
protected:
    TemplateProcessor processor;
    // Refers into `processor`, so it must be declared after it. Each test gets a new fixture, and
    // with it a new processor.
    juce::AudioProcessorValueTreeState& tree = processor.valueTreeState;
};
} // namespace

TEST_F (BoundParameterTest, UnboundReadsZeroAndBoundReadsTheRawValue)
{
    Halvoren::BoundParameter parameter;
    EXPECT_FALSE (parameter.isBound());
    EXPECT_EQ (parameter.load(), 0.0f);

    parameter.bind (tree, P::Master::outputLevel.id);
    ASSERT_TRUE (parameter.isBound());
    // Nothing has set the level yet, so this is what a new processor holds.
    EXPECT_EQ (parameter.load(), 0.75f);

    KestraniTest::setParameter (processor, P::Master::outputLevel.id, 0.25f);
    EXPECT_EQ (parameter.load(), 0.25f);

    Halvoren::BoundParameter missing;
    missing.bind (tree, "NO_SUCH_PARAMETER");
    EXPECT_FALSE (missing.isBound());
    EXPECT_EQ (missing.load(), 0.0f);
}

TEST_F (BoundParameterTest, SmoothedParameterSnapsThenRampsLinearlyOverItsSteps)
{
    struct Case
    {
        int steps;
        float target;
    };

    for (const auto& c : { Case { 1, 0.0f }, Case { 4, 0.0f }, Case { 8, 1.0f }, Case { 4, 0.5f } })
    {
        SCOPED_TRACE (juce::String (c.steps) + " steps to " + juce::String (c.target));
        KestraniTest::setParameter (processor, P::Master::mix.id, 0.2f);
        const float start = KestraniTest::parameterValue (processor, P::Master::mix.id);

        Halvoren::SmoothedParameter parameter;
        parameter.bindAndSnap (tree, P::Master::mix.id, c.steps);
        EXPECT_EQ (parameter.smoother.getCurrentValue(), start);
        EXPECT_FALSE (parameter.smoother.isSmoothing());

        KestraniTest::setParameter (processor, P::Master::mix.id, c.target);

        // The same ramp as a plain linear smoother given the same aims, from the raw values
        // (as the parameter holds them on its grid).
        Halvoren::SmoothedParameter::Smoother reference;
        // The step count must come before the target: a smoother without steps jumps straight to
        // it.
        reference.reset (c.steps);
        reference.setCurrentAndTargetValue (start);
        reference.setTargetValue (KestraniTest::parameterValue (processor, P::Master::mix.id));

        // next() takes up the new target without a call to aim(). Four steps from 0.2 to 0 give
        // about 0.15, 0.1, 0.05 and 0.
        for (int i = 0; i < c.steps; ++i)
            EXPECT_EQ (parameter.next(), reference.getNextValue()) << "step " << i;

        EXPECT_FLOAT_EQ (parameter.smoother.getCurrentValue(), c.target);
        EXPECT_FALSE (parameter.smoother.isSmoothing());
    }
}

TEST_F (BoundParameterTest, AimWithoutStepLeavesTheValueWhereItStands)
{
    KestraniTest::setParameter (processor, P::Master::preAmp.id, 0.0f);

    Halvoren::SmoothedParameter parameter;
    parameter.bindAndSnap (tree, P::Master::preAmp.id, 4);
    KestraniTest::setParameter (processor, P::Master::preAmp.id, 1.0f);

    parameter.aim();
    EXPECT_EQ (parameter.smoother.getCurrentValue(), 0.0f);
    EXPECT_TRUE (parameter.smoother.isSmoothing());
    // The first of four steps from 0 to 1 moves by 1/4.
    EXPECT_FLOAT_EQ (parameter.step(), 0.25f);
}
