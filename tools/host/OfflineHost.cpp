/*
 * Runs one processor offline, from the parsed options to the written results. run() sets the
 * order: help and listings return early; otherwise it gets the input from readAudio() or
 * makeSignal(), prepares the processor's settings, renders, and then writes state and audio. Saved
 * state, preset and single settings are applied in that order so that the later one overrides the
 * earlier. Steps that can fail return an error text, empty on success; run() prints the first one
 * and returns 1. Audio travels between the steps as stereo buffers at a single rate, while the
 * options and the processor are members they share.
 */
#include "OfflineHost.h"

#include "OfflinePlayHead.h"

#include "processor/TemplateProcessor.h"
#include "engine/ExactlyEqual.h"

#include <cmath>
#include <iostream>

namespace Halvoren::Host
{
namespace
{
// Only prints; the caller still has to return the exit code.
void fail (const juce::String& message)
{
    std::cerr << "kestrani-host: error: " << message << std::endl;
}

/** The plug-in's preset service, or nullptr for a processor that has none. */
Halvoren::Service::PresetManager* presetService (juce::AudioProcessor& processor)
{
    if (auto* plugIn = dynamic_cast<TemplateProcessor*> (&processor))
        return &plugIn->presetManager;
    return nullptr;
}

// Compares IDs exactly, case included, and passes over parameters that carry no ID. Returns
// nullptr when nothing matches.
juce::AudioProcessorParameterWithID* findParameter (juce::AudioProcessor& processor, const juce::String& id)
{
    for (auto* parameter : processor.getParameters())
        if (auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter))
            if (withId->getParameterID() == id)
                return withId;
    return nullptr;
}

juce::String decibels (double gain)
{
    return gain > 0.0 ? juce::String (20.0 * std::log10 (gain), 2) + " dBFS" : juce::String ("-inf dBFS");
}

/** Peak and RMS over both channels, and the larger of the two channels' DC offsets: what decides
    whether a render can be played or converted to 16 bits without clipping. */
juce::String levelSummary (const juce::AudioBuffer<float>& audio)
{
    double peak = 0.0, sumOfSquares = 0.0, dcOffset = 0.0;
    const int length = audio.getNumSamples();

    for (int channel = 0; channel < audio.getNumChannels(); ++channel)
    {
        const auto* samples = audio.getReadPointer (channel);
        double sum = 0.0;
        for (int i = 0; i < length; ++i)
        {
            const double sample = samples[i];
            peak = std::max (peak, std::abs (sample));
            sumOfSquares += sample * sample;
            sum += sample;
        }
        // Keeps the sign of the offset with the larger magnitude: means of 0.01 and -0.03 give
        // -0.03. The length test avoids dividing by zero for an empty render.
        if (length > 0 && std::abs (sum / length) > std::abs (dcOffset))
            dcOffset = sum / length;
    }

    const auto count = (double) juce::jmax (1, length * audio.getNumChannels());
    return "Peak " + decibels (peak) + " (" + juce::String (peak, 4) + "), RMS " + decibels (std::sqrt (sumOfSquares / count))
           + ", DC offset " + juce::String (dcOffset, 5);
}
} // namespace

OfflineHost::OfflineHost (HostOptions hostOptions)
    : options (std::move (hostOptions)),
      processor (createPluginFilter())
{
    formatManager.registerBasicFormats();
}

OfflineHost::~OfflineHost() = default;

// When several are given, --help wins over --list-parameters, and that over --list-presets; none
// of them renders.
int OfflineHost::run()
{
    if (options.showHelp)
    {
        std::cout << HostOptions::usage();
        return 0;
    }

    if (options.listParameters)
    {
        std::cout << listParameters();
        return 0;
    }

    // Comes before both the listing and loadPreset(), which depend on the folders chosen here.
    if (auto error = usePresetFolders(); error.isNotEmpty())
    {
        fail (error);
        return 1;
    }

    if (options.listPresets)
    {
        std::cout << listPresets();
        return 0;
    }

    // Input: a file, or a generated signal.
    juce::AudioBuffer<float> input;
    double rate = options.sampleRate.value_or (44100.0);

    if (options.inputFile != juce::File())
    {
        double fileRate = 0.0;
        if (auto error = readAudio (options.inputFile, input, fileRate); error.isNotEmpty())
        {
            fail (error);
            return 1;
        }

        // Nothing is resampled, so a --rate that disagrees with the file is an error. The half
        // hertz of tolerance lets 44100.4 pass for a 44100 Hz file, but not 48000.
        if (options.sampleRate.has_value() && std::abs (*options.sampleRate - fileRate) > 0.5)
        {
            fail ("--rate " + juce::String (*options.sampleRate) + " differs from the input's "
                  + juce::String (fileRate) + " Hz");
            return 1;
        }
        rate = fileRate;
    }
    else if (auto error = makeSignal (rate, input); error.isNotEmpty())
    {
        fail (error);
        return 1;
    }

    juce::AudioBuffer<float> sidechain;
    const bool useSidechain = options.sidechainFile != juce::File();

    if (useSidechain)
    {
        double sidechainRate = 0.0;
        if (auto error = readAudio (options.sidechainFile, sidechain, sidechainRate); error.isNotEmpty())
        {
            fail (error);
            return 1;
        }
        if (std::abs (sidechainRate - rate) > 0.5)
        {
            fail ("the sidechain's " + juce::String (sidechainRate) + " Hz differs from the input's "
                  + juce::String (rate) + " Hz");
            return 1;
        }

        // The bus layout has to be settled before render() calls prepareToPlay(). Input bus 1 is
        // the sidechain, made stereo to match the two channels readAudio() delivers.
        auto layout = processor->getBusesLayout();
        if (layout.inputBuses.size() < 2)
        {
            fail ("the processor has no sidechain bus");
            return 1;
        }
        layout.inputBuses.getReference (1) = juce::AudioChannelSet::stereo();
        if (! processor->setBusesLayout (layout))
        {
            fail ("the processor refused a stereo sidechain");
            return 1;
        }
    }

    if (auto error = restoreState(); error.isNotEmpty())
    {
        fail (error);
        return 1;
    }

    if (auto error = loadPreset(); error.isNotEmpty())
    {
        fail (error);
        return 1;
    }

    if (auto error = applyParameterSettings(); error.isNotEmpty())
    {
        fail (error);
        return 1;
    }

    juce::AudioBuffer<float> output;
    render (input, useSidechain ? &sidechain : nullptr, output, rate);

    // Taken after the render, so it includes what the run changed in the processor's state. A
    // failure here returns before any audio is written.
    if (options.stateOutFile != juce::File())
        if (auto error = writeState(); error.isNotEmpty())
        {
            fail (error);
            return 1;
        }

    if (options.outputFile != juce::File())
    {
        if (auto error = writeAudio (output, rate); error.isNotEmpty())
        {
            fail (error);
            return 1;
        }

        std::cout << "Rendered " << output.getNumSamples() << " samples at " << rate << " Hz in blocks of "
                  << options.blockSize << " to " << options.outputFile.getFullPathName() << std::endl;
        std::cout << levelSummary (output) << std::endl;
    }

    return 0;
}

// Builds one line for each ranged parameter, with tabs between ID, name, kind with range, and
// default. Other parameters are left out, and applyParameterSettings() refuses them as well.
juce::String OfflineHost::listParameters() const
{
    juce::String text;

    for (auto* parameter : processor->getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        if (ranged == nullptr)
            continue;

        const auto& range = ranged->getNormalisableRange();
        text << ranged->getParameterID() << "\t" << ranged->getName (100) << "\t";

        // getDefaultValue() is normalised, so the range turns it into an index: with three choices
        // the range is 0..2, and 0.5 gives index 1.
        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (ranged))
            text << "choice " << choice->choices.joinIntoString ("|") << "\tdefault " << choice->choices[(int) range.convertFrom0to1 (ranged->getDefaultValue())];
        else
        {
            text << "float " << range.start << ".." << range.end;

            // A host's normalised value is the plain value only on a linear 0..1 range; a skewed
            // range says how the two relate, so that an automation value can be read.
            if (! Halvoren::exactlyEqual (range.skew, 1.0f))
            {
                // The position is how far the value lies between start and end, from 0 to 1. On a
                // 0..1 range that is the value itself; there, a plain skew of 0.5 puts the value
                // 0.25 at 0.5 normalised.
                const juce::String position = Halvoren::exactlyEqual (range.start, 0.0f) && Halvoren::exactlyEqual (range.end, 1.0f)
                                                  ? juce::String ("value")
                                                  : "(value - " + juce::String (range.start) + ") / " + juce::String (range.end - range.start);
                text << " skewed " << range.skew << (range.symmetricSkew ? " symmetrically" : "")
                     << " (normalised = " << position << " ^ " << range.skew << ")";
            }

            text << "\tdefault " << range.convertFrom0to1 (ranged->getDefaultValue());
        }

        text << "\n";
    }

    return text;
}

juce::String OfflineHost::usePresetFolders()
{
    const auto& userFolder = options.userPresetFolder;
    const auto& systemFolder = options.systemPresetFolder;

    if (userFolder == juce::File() && systemFolder == juce::File())
        return {};

    auto* presets = presetService (*processor);
    if (presets == nullptr)
        return "the processor has no preset service";

    // Both folders are checked before either is set, so a bad one changes nothing.
    for (const auto& folder : { userFolder, systemFolder })
        if (folder != juce::File() && (! folder.isDirectory() || ! folder.hasReadAccess()))
            return "cannot read the preset folder '" + folder.getFullPathName() + "'";

    // setPresetFolders() takes both folders at once, so the one not given is passed back with its
    // present value.
    presets->setPresetFolders (userFolder != juce::File() ? userFolder : presets->userPresetFolder,
                               systemFolder != juce::File() ? systemFolder : presets->systemPresetFolder);
    return {};
}

juce::String OfflineHost::listPresets() const
{
    auto* presets = presetService (*processor);
    if (presets == nullptr)
        return {};

    juce::String text;

    for (const auto& category : presets->getCategories())
    {
        text << category << "\n";
        for (const auto& name : presets->getPresetsInCategory (category))
            text << "\t" << name << "\n";
    }

    text << "Misc.\n";
    for (const auto& name : presets->getUncategorisedPresets())
        text << "\t" << name << "\n";

    return text;
}

juce::String OfflineHost::loadPreset()
{
    const auto& name = options.presetName;
    if (name.isEmpty())
        return {};

    auto* presets = presetService (*processor);
    if (presets == nullptr)
        return "the processor has no preset service";

    // Looked up first to tell an unknown name from a file that is found but does not load;
    // loadPreset() gets the name, not this file.
    const auto file = presets->findPresetFile (name);
    if (file == juce::File())
        return "unknown preset '" + name + "' (see --list-presets)";

    if (! presets->loadPreset (name))
        return "cannot load preset '" + name + "' from '" + file.getFullPathName() + "': not a preset file";

    return {};
}

// destination and fileRate are written only once every check has passed, so an error leaves them
// untouched. On success the buffer has two channels, whatever the file had.
juce::String OfflineHost::readAudio (const juce::File& file, juce::AudioBuffer<float>& destination, double& fileRate)
{
    if (! file.existsAsFile())
        return "cannot read '" + file.getFullPathName() + "': no such file";

    std::unique_ptr<juce::AudioFormatReader> reader (formatManager.createReaderFor (file));
    if (reader == nullptr)
        return "cannot read '" + file.getFullPathName() + "': not an audio file this host reads (WAV or AIFF)";

    if (reader->numChannels < 1 || reader->lengthInSamples < 0 || reader->lengthInSamples > (juce::int64) 1 << 31)
        return "cannot read '" + file.getFullPathName() + "': unsupported channel count or length";

    const int length = (int) reader->lengthInSamples;
    juce::AudioBuffer<float> fileAudio ((int) reader->numChannels, length);
    if (! reader->read (&fileAudio, 0, length, 0, true, true))
        return "cannot read '" + file.getFullPathName() + "': the audio data is damaged";

    // Mono is spread to both channels; channels beyond two are not used.
    destination.setSize (2, length);
    destination.copyFrom (0, 0, fileAudio, 0, 0, length);
    destination.copyFrom (1, 0, fileAudio, fileAudio.getNumChannels() > 1 ? 1 : 0, 0, length);
    fileRate = reader->sampleRate;
    return {};
}

// Counts on parse() having admitted only the four signal forms: whatever is neither silence nor
// noise is treated as a saw or a sine.
juce::String OfflineHost::makeSignal (double rate, juce::AudioBuffer<float>& destination) const
{
    // 2 s at 44100 Hz give 88200 samples. Rounding instead of truncating keeps a product that
    // falls just below a whole number from losing a sample.
    const int length = (int) std::llround (options.seconds * rate);
    destination.setSize (2, length);
    destination.clear();

    if (options.signal == "silence")
        return {};

    if (options.signal == "noise")
    {
        // The fixed seed gives the same noise on every run, so that renders can be compared.
        juce::Random random (0x4b455354);
        for (int i = 0; i < length; ++i)
            for (int channel = 0; channel < 2; ++channel)
                destination.setSample (channel, i, 0.5f * (random.nextFloat() * 2.0f - 1.0f));
        return {};
    }

    const double hz = options.signal.fromFirstOccurrenceOf (":", false, false).getDoubleValue();
    const bool saw = options.signal.startsWith ("saw:");

    for (int i = 0; i < length; ++i)
    {
        // Worked out from i each time instead of being added up, so rounding errors do not
        // accumulate. For 440 Hz at a rate of 44100, i = 100 gives 0.9977 and i = 101 wraps to
        // 0.0077.
        const double phase = std::fmod ((double) i * hz / rate, 1.0);
        const double value = saw ? 2.0 * phase - 1.0 : std::sin (juce::MathConstants<double>::twoPi * phase);
        destination.setSample (0, i, (float) (0.5 * value));
        destination.setSample (1, i, (float) (0.5 * value));
    }

    return {};
}

juce::String OfflineHost::restoreState()
{
    if (options.stateInFile == juce::File())
        return {};

    juce::MemoryBlock blob;
    if (! options.stateInFile.existsAsFile() || ! options.stateInFile.loadFileAsData (blob))
        return "cannot read '" + options.stateInFile.getFullPathName() + "'";

    // The processor ignores a blob it cannot use; say so here rather than render the defaults.
    if (blob.getSize() < 9 || std::memcmp (blob.getData(), "VC2!", 4) != 0)
        return "'" + options.stateInFile.getFullPathName() + "' is not a saved state";

    processor->setStateInformation (blob.getData(), (int) blob.getSize());
    return {};
}

// Applies the settings in the order given, so a repeated ID ends with its last value. On an error
// the earlier ones have already been set, but run() then stops before rendering.
juce::String OfflineHost::applyParameterSettings()
{
    for (const auto& [id, text] : options.parameterSettings)
    {
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (findParameter (*processor, id));
        if (parameter == nullptr)
            return "unknown parameter ID '" + id + "' (see --list-parameters)";

        const auto& range = parameter->getNormalisableRange();
        float value = 0.0f;

        if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (parameter))
        {
            // A matching text wins over an index: with the choices 2, 4 and 8, the setting 2 picks
            // the first. Otherwise digits count as a zero-based index, so with off, low and high,
            // 1 means low and 3 is refused.
            const int index = choice->choices.indexOf (text);
            if (index >= 0)
                value = (float) index;
            else if (text.containsOnly ("0123456789") && text.getIntValue() < choice->choices.size())
                value = (float) text.getIntValue();
            else
                return "'" + text + "' is not a choice of " + id + " (" + choice->choices.joinIntoString (", ") + ")";
        }
        else
        {
            char* end = nullptr;
            const double number = std::strtod (text.toRawUTF8(), &end);
            // The whole text must be a number, as in parse(). NaN has to be stopped here, because
            // both comparisons in the range test would be false for it.
            if (end == nullptr || *end != '\0' || ! std::isfinite (number))
                return "the value of " + id + " must be a number, not '" + text + "'";
            if (number < range.start || number > range.end)
                return "the value " + text + " of " + id + " is outside its range "
                       + juce::String (range.start) + " to " + juce::String (range.end);
            value = (float) number;
        }

        // The parameter expects a normalised value: 2.5 on a linear 0..10 range is set as 0.25.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    return {};
}

// Feeds the input through in blocks and fills output to exactly the input's length; whatever would
// still sound after the last input sample is not collected. The input must have two channels,
// which readAudio() and makeSignal() both provide.
void OfflineHost::render (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>* sidechain,
                          juce::AudioBuffer<float>& output, double rate)
{
    const int block = options.blockSize;
    const int length = input.getNumSamples();

    OfflinePlayHead playHead (options.bpm, options.ppq, options.playing, rate);

    // Play head, offline mode, rate and block size are all set before prepareToPlay(), so the
    // processor can rely on them while it prepares.
    processor->setPlayHead (&playHead);
    processor->setNonRealtime (true);
    processor->setRateAndBufferSizeDetails (rate, block);
    processor->prepareToPlay (rate, block);

    // processBlock() works in place, so the buffer needs the larger of the two channel counts:
    // stereo input plus stereo sidechain with a stereo output needs four.
    const int channels = juce::jmax (processor->getTotalNumInputChannels(), processor->getTotalNumOutputChannels());
    juce::AudioBuffer<float> buffer (channels, block);
    juce::MidiBuffer midi;
    output.setSize (2, length);

    for (int start = 0; start < length; start += block)
    {
        const int n = juce::jmin (block, length - start);
        // Shortens the buffer for the last block, such as 488 of 1000 samples after one of 512,
        // and keeps its memory. Clearing removes the previous block's output, which would
        // otherwise stay in channels that get no new input.
        buffer.setSize (channels, n, false, false, true);
        buffer.clear();

        for (int channel = 0; channel < 2; ++channel)
            buffer.copyFrom (channel, 0, input, channel, start, n);

        if (sidechain != nullptr && channels >= 4)
            for (int channel = 0; channel < 2; ++channel)
            {
                // A sidechain that ends early is followed by silence: with 700 samples and blocks
                // of 512, the second block gets 188, and the third, starting at 1024, gets -324
                // limited to 0.
                const int available = juce::jlimit (0, n, sidechain->getNumSamples() - start);
                if (available > 0)
                    buffer.copyFrom (2 + channel, 0, *sidechain, channel, start, available);
            }

        {
            const juce::ScopedLock lock (processor->getCallbackLock());
            processor->processBlock (buffer, midi);
        }

        for (int channel = 0; channel < 2; ++channel)
            output.copyFrom (channel, start, buffer, channel, 0, n);

        // Drops events the processor may have added, which would otherwise arrive as input of the
        // next block.
        midi.clear();
        playHead.advance (n);
    }

    processor->releaseResources();
    // playHead is a local object, so the processor must let go of it before this method returns.
    processor->setPlayHead (nullptr);
}

juce::String OfflineHost::writeAudio (const juce::AudioBuffer<float>& audio, double rate) const
{
    const auto& target = options.outputFile;
    if (! target.getParentDirectory().isDirectory())
        return "cannot write '" + target.getFullPathName() + "': no such folder";

    // Written beside the target and moved into place, so a failed write leaves no partial file.
    juce::TemporaryFile temporary (target);
    {
        // This scope ends before the move below, because the writer completes the WAV header and
        // closes the file when it is destroyed.
        std::unique_ptr<juce::OutputStream> stream = std::make_unique<juce::FileOutputStream> (temporary.getFile());
        if (! static_cast<juce::FileOutputStream*> (stream.get())->openedOk())
            return "cannot write '" + target.getFullPathName() + "'";

        juce::WavAudioFormat wav;
       #if JUCE_MAJOR_VERSION >= 8
        // Takes the stream when it succeeds.
        const auto writerOptions = juce::AudioFormatWriterOptions{}
                                 .withSampleRate (rate)
                                 .withNumChannels (2)
                                 .withBitsPerSample (32)
                                 .withSampleFormat (juce::AudioFormatWriterOptions::SampleFormat::floatingPoint);
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream, writerOptions));
        if (writer == nullptr)
            return "cannot write '" + target.getFullPathName() + "' as 32-bit float WAV";
       #else
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (stream.get(), rate, 2, 32, {}, 0));
        if (writer == nullptr)
            return "cannot write '" + target.getFullPathName() + "' as 32-bit float WAV";
        stream.release(); // the writer owns the stream now
       #endif

        // 32 bits per sample from a float buffer writes IEEE float samples, keeping values beyond ±1.
        if (! writer->writeFromAudioSampleBuffer (audio, 0, audio.getNumSamples()))
            return "cannot write '" + target.getFullPathName() + "'";
    }

    // Replaces an existing target. On the earlier returns TemporaryFile deletes its file when it
    // goes out of scope.
    if (! temporary.overwriteTargetFileWithTemporary())
        return "cannot write '" + target.getFullPathName() + "'";

    return {};
}

// Stores the processor's bytes as they are, with no wrapper of its own. The folder must already
// exist, as in writeAudio().
juce::String OfflineHost::writeState()
{
    juce::MemoryBlock blob;
    processor->getStateInformation (blob);

    if (! options.stateOutFile.getParentDirectory().isDirectory() || ! options.stateOutFile.replaceWithData (blob.getData(), blob.getSize()))
        return "cannot write '" + options.stateOutFile.getFullPathName() + "'";

    return {};
}
} // namespace Halvoren::Host
