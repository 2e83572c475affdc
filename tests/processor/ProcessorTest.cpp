/*
 * Checks what a host can learn from the plug-in processor without running audio: its identity, its
 * buses, the layouts it accepts, its message record and its default saved state. Each test builds
 * its own TemplateProcessor, so nothing carries over from one test to the next. Only the message
 * record test calls prepareToPlay; the others question the processor as constructed.
 */
#include "processor/TemplateProcessor.h"

#include <gtest/gtest.h>

namespace
{
using Set = juce::AudioChannelSet;

// The argument order is not the bus order: the sidechain comes last here but becomes input bus 1,
// behind the main input at index 0.
juce::AudioProcessor::BusesLayout layoutOf (Set in, Set out, Set sidechain)
{
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (in);
    layout.inputBuses.add (sidechain);
    layout.outputBuses.add (out);
    return layout;
}
} // namespace

TEST (Processor, ReportsItsIdentity)
{
    TemplateProcessor processor;
    EXPECT_EQ (processor.getName(), "Kestrani");
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_TRUE (processor.hasEditor());
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_EQ (processor.getCurrentProgram(), 0);

    processor.setCurrentProgram (3);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_TRUE (processor.getProgramName (0).isEmpty());
    EXPECT_TRUE (processor.getProgramName (7).isEmpty());
}

TEST (Processor, DeclaresThreeNamedBuses)
{
    TemplateProcessor processor;
    // ASSERT ends the test on a wrong count, because getBus returns null for an index that does
    // not exist and the lines below dereference it.
    ASSERT_EQ (processor.getBusCount (true), 2);
    ASSERT_EQ (processor.getBusCount (false), 1);

    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getBus (true, 1)->getName(), "Sidechain");

    EXPECT_TRUE (processor.getBus (true, 0)->isEnabledByDefault());
    EXPECT_TRUE (processor.getBus (false, 0)->isEnabledByDefault());
    EXPECT_FALSE (processor.getBus (true, 1)->isEnabledByDefault());
    EXPECT_FALSE (processor.getBus (true, 1)->isEnabled());

    EXPECT_EQ (processor.getBus (true, 0)->getDefaultLayout(), Set::stereo());
    EXPECT_EQ (processor.getBus (true, 1)->getDefaultLayout(), Set::stereo());
}

TEST (Processor, AcceptsOnlyStereoMainBusesWhateverTheSidechain)
{
    struct Case { Set in; Set out; Set sidechain; bool accepted; };
    // The first three rows change only the sidechain; the last four keep it disabled and change
    // the main pair, so a refusal there comes from the main buses. The 5.1 row shows that equal
    // input and output are not enough.
    const Case cases[] = {
        { Set::stereo(), Set::stereo(), Set::disabled(), true },
        { Set::stereo(), Set::stereo(), Set::stereo(), true },
        { Set::stereo(), Set::stereo(), Set::mono(), true },
        { Set::mono(), Set::stereo(), Set::disabled(), false },
        { Set::stereo(), Set::mono(), Set::disabled(), false },
        { Set::mono(), Set::mono(), Set::disabled(), false },
        { Set::create5point1(), Set::create5point1(), Set::disabled(), false },
    };

    TemplateProcessor processor;
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.in.getDescription() + " -> " + c.out.getDescription() + " sc " + c.sidechain.getDescription());
        EXPECT_EQ (processor.checkBusesLayoutSupported (layoutOf (c.in, c.out, c.sidechain)), c.accepted);
    }
}

TEST (Processor, MessageRecordStartsEmptyAndTakesThePreparedRate)
{
    TemplateProcessor processor;
    EXPECT_TRUE (processor.messageEnvelop.message.isEmpty());
    EXPECT_EQ (processor.messageEnvelop.modulationValueA.load(), 0.0f);
    EXPECT_EQ (processor.messageEnvelop.modulationValueB.load(), 0.0f);
    EXPECT_EQ (processor.messageEnvelop.sampleRate.load(), 44100.0f);

    // The rate differs from the initial 44100, so the next check can only pass if preparing wrote
    // it.
    processor.prepareToPlay (96000.0, 128);
    EXPECT_EQ (processor.messageEnvelop.sampleRate.load(), 96000.0f);
    EXPECT_EQ (processor.messageEnvelop.modulationValueA.load(), 0.0f);
    EXPECT_EQ (processor.messageEnvelop.modulationValueB.load(), 0.0f);
}

TEST (Processor, SavesItsDefaultStateBeforeBeingPrepared)
{
    TemplateProcessor processor;
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);
    // Nine bytes are the wrapping alone: four of magic, four of length and the closing zero. A
    // larger blob has text in it.
    EXPECT_GT (blob.getSize(), 9u);

    TemplateProcessor other;
    other.setStateInformation (blob.getData(), (int) blob.getSize());
    juce::MemoryBlock again;
    other.getStateInformation (again);
    EXPECT_EQ (again, blob);
}
