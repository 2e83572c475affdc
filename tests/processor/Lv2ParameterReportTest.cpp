// JUCE 7's LV2 wrapper tells the host a parameter's value only when the processor reports a
// change of it, through the listener the wrapper adds after creating the processor and before
// preparing it. Run as LV2, the processor reports every value after preparation and after a
// state restore, so the host's controls show the plug-in's values; other formats see nothing.

#include "processor/TemplateProcessor.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
struct ReportedValues : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { values[index] = value; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}

    std::map<int, float> values;
};

std::unique_ptr<TemplateProcessor> makeProcessor (juce::AudioProcessor::WrapperType wrapper)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (wrapper);
    auto processor = std::make_unique<TemplateProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    return processor;
}

/** Every parameter reported once, at its current value. */
void expectEveryValueReported (TemplateProcessor& processor, const ReportedValues& reported)
{
    const auto& parameters = processor.getParameters();
    ASSERT_EQ (parameters.size(), 62);
    ASSERT_EQ (reported.values.size(), 62u);
    for (auto* parameter : parameters)
    {
        const auto it = reported.values.find (parameter->getParameterIndex());
        ASSERT_NE (it, reported.values.end()) << parameter->getName (64);
        EXPECT_FLOAT_EQ (it->second, parameter->getValue()) << parameter->getName (64);
    }
}

/** A saved state with some parameters away from their defaults. */
juce::MemoryBlock savedState()
{
    auto source = makeProcessor (juce::AudioProcessor::wrapperType_Undefined);
    for (const auto& [id, value] : { std::pair { "FILTER_CUTOFF", 0.3f }, { "MOD_SOURCEA", 1.0f }, { "MSTR_PAN", 0.9f } })
        source->valueTreeState.getParameter (id)->setValueNotifyingHost (value);

    juce::MemoryBlock blob;
    source->getStateInformation (blob);
    return blob;
}
} // namespace

TEST (Lv2ParameterReport, AsLv2EveryValueIsReportedAfterPreparationAndAfterARestore)
{
    auto processor = makeProcessor (juce::AudioProcessor::wrapperType_LV2);
    ReportedValues reported;
    processor->addListener (&reported);

    processor->setRateAndBufferSizeDetails (48000.0, 64);
    processor->prepareToPlay (48000.0, 64);
    expectEveryValueReported (*processor, reported);

    reported.values.clear();
    const auto blob = savedState();
    processor->setStateInformation (blob.getData(), (int) blob.getSize());
    expectEveryValueReported (*processor, reported);
    EXPECT_FLOAT_EQ (reported.values[processor->valueTreeState.getParameter ("FILTER_CUTOFF")->getParameterIndex()], 0.3f);

    // A blob the processor refuses restores nothing and reports nothing.
    reported.values.clear();
    processor->setStateInformation ("VC2!", 4);
    EXPECT_TRUE (reported.values.empty());

    processor->removeListener (&reported);
}

TEST (Lv2ParameterReport, OtherFormatsReportOnlyWhatChanges)
{
    for (const auto wrapper : { juce::AudioProcessor::wrapperType_VST3, juce::AudioProcessor::wrapperType_Standalone,
                                juce::AudioProcessor::wrapperType_Undefined })
    {
        auto processor = makeProcessor (wrapper);
        ReportedValues reported;
        processor->addListener (&reported);

        processor->setRateAndBufferSizeDetails (48000.0, 64);
        processor->prepareToPlay (48000.0, 64);
        EXPECT_TRUE (reported.values.empty());

        // The restore reports the three values it changes, as the parameter tree does.
        const auto blob = savedState();
        processor->setStateInformation (blob.getData(), (int) blob.getSize());
        EXPECT_EQ (reported.values.size(), 3u);

        processor->removeListener (&reported);
    }
}
