#include "processor/TemplateProcessor.h"

#include "editor/TemplateProcessorEditor.h"
#include "engine/BlockLevels.h"
#include "engine/ParameterDefinitions.h"
#include "platform/DenormalGuard.h"
#include "state/StateReader.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace
{
constexpr float defaultTempo = 120.0f;

/** The exponent field of a NaN or an infinity has all its bits set: adding one to it carries
    into the sign bit exactly then. */
inline uint32_t nonFiniteCarry (const float* sample) noexcept
{
    uint32_t bits;
    std::memcpy (&bits, sample, sizeof (bits));
    return (bits & 0x7f800000u) + 0x00800000u;
}

/** True when any sample of the channels is a NaN or an infinity: an OR of the carries, in integer
    arithmetic the compiler vectorises, two channels to a loop (the loop's set-up costs as much
    as a short block's samples). */
bool hasNonFinite (const float* const* channels, int numChannels, int length) noexcept
{
    uint32_t carries = 0;
    int channel = 0;

    for (; channel + 1 < numChannels; channel += 2)
    {
        const float* first = channels[channel];
        const float* second = channels[channel + 1];

        for (int i = 0; i < length; ++i)
            carries |= nonFiniteCarry (first + i) | nonFiniteCarry (second + i);
    }

    if (channel < numChannels)
        for (int i = 0; i < length; ++i)
            carries |= nonFiniteCarry (channels[channel] + i);

    return (carries & 0x80000000u) != 0;
}

/** Replaces every NaN or infinity in the first `numChannels` channels by silence. */
void silenceNonFiniteSamples (juce::AudioBuffer<float>& buffer, int numChannels) noexcept
{
    const int length = buffer.getNumSamples();

    if (numChannels <= 0 || ! hasNonFinite (buffer.getArrayOfReadPointers(), numChannels, length))
        return;

    for (int channel = 0; channel < numChannels; ++channel)
    {
        auto* samples = buffer.getWritePointer (channel);

        for (int i = 0; i < length; ++i)
            if (! std::isfinite (samples[i]))
                samples[i] = 0.0f;
    }
}

} // namespace

// The master section and the effect chain keep a reference to the parameter tree, which is
// built after them (its layout asks the chain's modulation slots for theirs); they use it only
// from prepare on.
JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wuninitialized")

TemplateProcessor::TemplateProcessor()
    : juce::AudioProcessor (createBusesProperties()),
      masterSection (valueTreeState),
      effectChain (valueTreeState),
      valueTreeState (*this, &undoManager, Halvoren::StateReader::stateType, createParameterLayout()),
      presetManager (valueTreeState, stateLock)
{
    // The base class reports its first layout before this class exists.
    cacheBusChannels();
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

TemplateProcessor::~TemplateProcessor() = default;

juce::AudioProcessor::BusesProperties TemplateProcessor::createBusesProperties()
{
    auto buses = BusesProperties()
                     .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                     .withOutput ("Output", juce::AudioChannelSet::stereo(), true);

    // JUCE's LV2 wrapper (7 and 8.0.12 alike) copies every audio input port in each run,
    // connected or not, and hosts may leave the optional sidechain ports unconnected: under LV2
    // there is no sidechain.
    if (juce::PluginHostType::getPluginLoadedAs() == wrapperType_LV2)
        return buses;

    return buses.withInput ("Sidechain", juce::AudioChannelSet::stereo(), false);
}

const juce::String TemplateProcessor::getName() const { return "Kestrani"; }
double TemplateProcessor::getTailLengthSeconds() const { return 0.0; }
bool TemplateProcessor::acceptsMidi() const { return false; }
bool TemplateProcessor::producesMidi() const { return false; }
bool TemplateProcessor::isMidiEffect() const { return false; }
bool TemplateProcessor::hasEditor() const { return true; }
int TemplateProcessor::getNumPrograms() { return 1; }
int TemplateProcessor::getCurrentProgram() { return 0; }
void TemplateProcessor::setCurrentProgram (int) {}
const juce::String TemplateProcessor::getProgramName (int) { return {}; }
void TemplateProcessor::changeProgramName (int, const juce::String&) {}
void TemplateProcessor::releaseResources() {}

juce::AudioProcessorEditor* TemplateProcessor::createEditor()
{
    return new TemplateProcessorEditor (*this);
}

bool TemplateProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto mainOut = layouts.getMainOutputChannelSet();
    return mainOut == juce::AudioChannelSet::stereo() && layouts.getMainInputChannelSet() == mainOut;
}

//==============================================================================
juce::AudioProcessorValueTreeState::ParameterLayout TemplateProcessor::createParameterLayout()
{
    Halvoren::Parameters::ParameterList parameters;

    effectChain.modulationSourceA.addModulationParameters (parameters);
    effectChain.modulationSourceB.addModulationParameters (parameters);
    Halvoren::Parameters::addSectionParameters (parameters);

    return { parameters.begin(), parameters.end() };
}

//==============================================================================
void TemplateProcessor::prepareToPlay (double sampleRate, int maximumExpectedSamplesPerBlock)
{
    cacheBusChannels();

    const auto rate = (float) sampleRate;
    // A host announcing no block size still sends blocks; they are cut to this size.
    const auto size = (float) juce::jmax (1, maximumExpectedSamplesPerBlock);

    playHeadState.sampleRate = rate;
    playHeadState.blockSize = size;
    messageEnvelop.sampleRate.store (rate, std::memory_order_relaxed);
    effectChain.sampleRate = rate;
    effectChain.blockSize = size;

    effectChain.modulationSourceA.prepare (effectChain.sampleRate, effectChain.blockSize);
    effectChain.modulationSourceB.prepare (effectChain.sampleRate, effectChain.blockSize);
    effectChain.decimatorSection.prepare (effectChain.sampleRate, effectChain.blockSize);
    effectChain.formantSection.prepare();
    effectChain.filterSection.prepare (effectChain.sampleRate, effectChain.blockSize);
    masterSection.prepare (playHeadState);

    prepared = true;

    // JUCE's LV2 wrapper prepares the processor once its own parameter listener is in place.
    reportParametersToLv2Host();
}

void TemplateProcessor::reportParametersToLv2Host()
{
    // JUCE 7's LV2 wrapper sends the host a patch:Set only for a parameter whose change the
    // processor reports, and does not answer a host's patch:Get; a host that keeps the values
    // of the parameter properties itself (Ardour) shows 0 for every one it was never told.
    // Reporting each one, unchanged, lets the wrapper send them all with its next run.
    if (wrapperType != wrapperType_LV2)
        return;

    for (auto* parameter : getParameters())
        parameter->sendValueChangedMessageToListeners (parameter->getValue());
}

void TemplateProcessor::processorLayoutsChanged()
{
    cacheBusChannels();
}

void TemplateProcessor::cacheBusChannels() noexcept
{
    mainBusChannels.store (getChannelCountOfBus (true, 0), std::memory_order_relaxed);
    sidechainBusChannels.store (getBusCount (true) > 1 ? getChannelCountOfBus (true, 1) : -1, std::memory_order_relaxed);
}

void TemplateProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    const Halvoren::DenormalGuard noDenormals;

    // Play head: tempo, then beat position, then the playing flag, each absent when not given.
    std::optional<double> bpm, ppq;
    bool playing = false;
    bool positionGiven = false;

    // One position per block: PositionInfo is large, and a host's answer within one call is
    // the same each time it is asked.
    if (auto* head = getPlayHead())
    {
        if (const auto position = head->getPosition())
        {
            positionGiven = true;
            if (const auto value = position->getBpm())
                bpm = *value;
            if (const auto value = position->getPpqPosition())
                ppq = *value;
            playing = position->getIsPlaying();
        }
    }

    // Unprepared, nothing is bound yet: the audio passes through untouched.
    if (! prepared)
        return;

    // Under LV2 a block without a position, once the host has given one, continues the last
    // position: read as "stopped", it would restart the LFOs in every block while the song plays.
    auto& carried = playHeadState.carriedPosition;
    const bool carriesPositions = wrapperType == wrapperType_LV2;

    if (carriesPositions && ! positionGiven && carried.valid)
    {
        bpm = carried.bpm;
        ppq = carried.ppq;
        playing = carried.isPlaying;
    }

    // A NaN or an infinity from the host or from a plug-in before us would go straight through
    // the mixers' dry path and, once in a filter's or a follower's state, stay there for good.
    // Silencing such samples here, before any stage has seen them, keeps every stage clean.
    silenceNonFiniteSamples (buffer, juce::jmin (buffer.getNumChannels(), getTotalNumInputChannels()));

    const float tempo = bpm.has_value() ? (float) *bpm : defaultTempo;
    double beat = ppq.has_value() ? *ppq : 0.0;

    // A block longer than the prepared maximum is run as consecutive blocks of at most that
    // size, so that the mixers' dry storage is never overrun and the result matches a host
    // that sent the smaller blocks.
    const int total = buffer.getNumSamples();
    const int maximum = juce::jmax (1, (int) playHeadState.blockSize);
    int start = 0;

    do
    {
        const int length = juce::jmin (maximum, total - start);
        processSubBlock (buffer, start, length, tempo, (float) beat, playing);
        start += length;

        // Only a later sub-block and the carried position read the beat: after the last
        // sub-block outside LV2 its two divisions would only hold up the return.
        if (playing && ppq.has_value() && (start < total || carriesPositions))
            beat += (double) length / (double) playHeadState.sampleRate * (double) tempo / 60.0;
    } while (start < total);

    if (carriesPositions && (positionGiven || carried.valid))
        carried = { true, bpm, ppq.has_value() ? std::optional<double> (beat) : std::nullopt, playing };
}

void TemplateProcessor::processSubBlock (juce::AudioBuffer<float>& buffer, int startSample, int numSamples,
                                         float bpm, float ppq, bool playing)
{
    const int mainChannels = mainBusChannels.load (std::memory_order_relaxed);

    // Under the accepted layouts the main bus is stereo; a buffer that cannot hold it is left alone.
    if (mainChannels < 2 || buffer.getNumChannels() < mainChannels)
        return;

    // Views of the host's channels over this (sub-)block; built directly, since JUCE's
    // getSubBlock refuses the empty window of a zero-length block.
    auto window = [startSample, numSamples] (float* const* channelData, int channels)
    {
        return juce::dsp::AudioBlock<float> (channelData, (size_t) channels, (size_t) startSample, (size_t) numSamples);
    };

    // The main bus always starts at the buffer's first channel: its block is a view of the
    // buffer itself, without building a bus buffer in every block.
    auto mainBlock = window (buffer.getArrayOfWritePointers(), 2);

    // The previous block's transport flag decides whether the slots measure the sidechain. The
    // detector is referred to, not copied from the main block: that copy reloads the block just
    // stored and stalls the store forwarding in every block.
    juce::dsp::AudioBlock<float> sidechainBlock;
    const juce::dsp::AudioBlock<float>* detector = &mainBlock;

    if (playHeadState.isPlaying)
    {
        // The sidechain bus follows the main one in the buffer's channels.
        const int sidechainChannels = sidechainBusChannels.load (std::memory_order_relaxed);
        const bool sidechainFits = sidechainChannels >= 0 && buffer.getNumChannels() >= mainChannels + sidechainChannels;
        if (sidechainFits)
            sidechainBlock = window (buffer.getArrayOfWritePointers() + mainChannels, sidechainChannels);

        detector = &sidechainBlock;
    }

    const auto& detectorBlock = *detector;

    playHeadState.ppqPosition = ppq;
    playHeadState.bpm = bpm;
    playHeadState.isPlaying = playing;

    masterSection.beginBlock (mainBlock);
    masterSection.processInput (mainBlock);

    auto& chain = effectChain;
    chain.modulationSourceA.update (playHeadState.isPlaying, playHeadState.ppqPosition, playHeadState.bpm);
    chain.modulationSourceB.update (playHeadState.isPlaying, playHeadState.ppqPosition, playHeadState.bpm);

    chain.decimatorSection.updateParameters();
    chain.formantSection.updateParameters();
    chain.filterSection.updateParameters();

    // Publish the values the slots' runs left at the end of the previous block: the editor sees
    // them one block old, the sections apply them in the next block's set-up.
    const float valueA = chain.modulationSourceA.currentValue();
    const float valueB = chain.modulationSourceB.currentValue();
    messageEnvelop.modulationValueA.store (valueA, std::memory_order_relaxed);
    messageEnvelop.modulationValueB.store (valueB, std::memory_order_relaxed);
    chain.decimatorSection.sourceValueA = valueA;
    chain.decimatorSection.sourceValueB = valueB;
    chain.formantSection.sourceValueA = valueA;
    chain.formantSection.sourceValueB = valueB;
    chain.filterSection.sourceValueA = valueA;
    chain.filterSection.sourceValueB = valueB;

    // Four generators measure at most two blocks: each level is taken once.
    Halvoren::BlockLevels levels (mainBlock, detectorBlock);
    chain.modulationSourceA.run (mainBlock, detectorBlock, &levels);
    chain.modulationSourceB.run (mainBlock, detectorBlock, &levels);

    chain.decimatorSection.process (mainBlock);
    chain.formantSection.process (mainBlock);
    chain.filterSection.process (mainBlock);

    masterSection.processOutput (mainBlock);
}

//==============================================================================
void TemplateProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    const auto state = [this]
    {
        const juce::ScopedLock lock (stateLock);
        return valueTreeState.copyState();
    }();

    if (const auto xml = state.createXml())
        copyXmlToBinary (*xml, destData);
}

void TemplateProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    // The header of JUCE's wrapped XML (copyXmlToBinary): the magic, then the text's length.
    // Unwrapped here rather than with getXmlFromBinary so that the text is checked before JUCE's
    // parser sees it: a blob from a damaged project must not crash or hang the host.
    constexpr juce::uint32 magic = 0x21324356; // "VC2!"

    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != magic)
        return;

    const auto* bytes = static_cast<const char*> (data);
    const auto length = (int) juce::ByteOrder::littleEndianInt (bytes + 4);

    if (length <= 0)
        return;

    const auto restored = Halvoren::StateReader::readState (bytes + 8, (size_t) juce::jmin (sizeInBytes - 8, length),
                                                            valueTreeState);
    if (restored.isValid())
    {
        {
            const juce::ScopedLock lock (stateLock);
            valueTreeState.replaceState (restored);
        }
        reportParametersToLv2Host();
    }
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new TemplateProcessor();
}
