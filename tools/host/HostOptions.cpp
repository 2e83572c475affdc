/*
 * Turns the command line into a filled HostOptions object and holds the usage text. parse() walks
 * the arguments once from left to right, stores the values it accepts and returns the text of the
 * first error it meets. Numbers go through parseNumber(), file and folder names through
 * fileArgument(). Rules that span several options, such as needing exactly one input, are checked
 * after the loop. No file is opened or looked for here.
 */
#include "HostOptions.h"
#include "engine/ExactlyEqual.h"

namespace Halvoren::Host
{
namespace
{
// Accepts the text only if all of it is one finite number: "12abc" fails because strtod stops at
// the a, and "1e999" and "nan" fail the isfinite test. result may be overwritten even when this
// returns false.
bool parseNumber (const juce::String& text, double& result)
{
    const auto trimmed = text.trim();
    // strtod reads nothing from an empty string and leaves end at its terminator, which the last
    // test would take for a valid 0.
    if (trimmed.isEmpty())
        return false;

    const auto* start = trimmed.toRawUTF8();
    char* end = nullptr;
    result = std::strtod (start, &end);
    return end != nullptr && *end == '\0' && std::isfinite (result);
}

// Relative names are resolved against the working directory, absolute paths are kept. Callers
// reject empty text first, as it would name the working directory itself.
juce::File fileArgument (const juce::String& text)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile (text);
}
} // namespace

juce::String HostOptions::usage()
{
    return "usage: kestrani-host (--in FILE.wav | --signal noise|sine:HZ|saw:HZ|silence [--seconds S])\n"
           "                     [--out FILE.wav] [--rate HZ] [--block N] [--set ID=VALUE]...\n"
           "                     [--bpm B] [--playing] [--ppq P] [--sidechain FILE.wav]\n"
           "                     [--state-in FILE] [--state-out FILE]\n"
           "                     [--preset NAME] [--user-presets DIR] [--system-presets DIR]\n"
           "       kestrani-host --list-parameters\n"
           "       kestrani-host --list-presets [--user-presets DIR] [--system-presets DIR]\n"
           "\n"
           "Renders audio through the Kestrani processor as a plug-in host would: the processor is\n"
           "created, its buses set, prepared at --rate with blocks of --block samples, given a play\n"
           "head (tempo --bpm, beat position --ppq, --playing), and fed the input block by block.\n"
           "--set takes a value in the parameter's own range, or one of a choice's texts.\n"
           "--state-in restores a saved-state blob before the run; --state-out writes one after it.\n"
           "--preset loads a preset by name from the preset folders, after --state-in and before --set.\n"
           "--user-presets and --system-presets replace the per-user and the all-users preset folder.\n"
           "--list-presets prints each category, then its presets each on a line starting with a tab,\n"
           "as the preset menu lists them; the uncategorised presets come last, under \"Misc.\".\n";
}

// An option given twice keeps its last value, except --set, which collects. Values accepted before
// an error stay stored, so a failed parse leaves the object partly filled.
juce::String HostOptions::parse (const juce::StringArray& arguments)
{
    for (int i = 0; i < arguments.size(); ++i)
    {
        // Refers to the array element, so it still names the option after value() has moved i on.
        const auto& option = arguments[i];

        // Takes the next argument whatever it looks like, so "--ppq -4" works, and steps i past it
        // so that the loop does not read it as an option. At the end of the list it moves nothing.
        auto value = [&] (juce::String& out) -> bool
        {
            if (i + 1 >= arguments.size())
                return false;
            out = arguments[++i];
            return true;
        };

        juce::String text;

        if (option == "--help" || option == "-h")
        {
            showHelp = true;
        }
        else if (option == "--list-parameters")
        {
            listParameters = true;
        }
        else if (option == "--list-presets")
        {
            listPresets = true;
        }
        else if (option == "--preset")
        {
            if (! value (text) || text.isEmpty())
                return "--preset needs a preset name";
            presetName = text;
        }
        else if (option == "--user-presets" || option == "--system-presets")
        {
            if (! value (text) || text.isEmpty())
                return option + " needs a folder name";

            (option == "--user-presets" ? userPresetFolder : systemPresetFolder) = fileArgument (text);
        }
        else if (option == "--playing")
        {
            playing = true;
        }
        else if (option == "--in" || option == "--out" || option == "--sidechain"
                 || option == "--state-in" || option == "--state-out")
        {
            if (! value (text) || text.isEmpty())
                return option + " needs a file name";

            const auto file = fileArgument (text);
            if (option == "--in")             inputFile = file;
            else if (option == "--out")       outputFile = file;
            else if (option == "--sidechain") sidechainFile = file;
            else if (option == "--state-in")  stateInFile = file;
            else                              stateOutFile = file;
        }
        else if (option == "--signal")
        {
            if (! value (text))
                return "--signal needs noise, sine:HZ, saw:HZ or silence";

            double hz = 0.0;
            const bool periodic = text.startsWith ("sine:") || text.startsWith ("saw:");
            if (! (text == "noise" || text == "silence" || periodic))
                return "unknown signal '" + text + "' (noise, sine:HZ, saw:HZ or silence)";
            // For "sine:440" the part after the colon gives 440; "sine:" and "sine:0" are refused
            // here. The text is stored whole, and makeSignal() reads the frequency from it again.
            if (periodic && (! parseNumber (text.fromFirstOccurrenceOf (":", false, false), hz) || hz <= 0.0))
                return "the frequency of '" + text + "' must be a positive number";
            signal = text;
        }
        else if (option == "--seconds" || option == "--rate" || option == "--block"
                 || option == "--bpm" || option == "--ppq")
        {
            double number = 0.0;
            if (! value (text) || ! parseNumber (text, number))
                return option + " needs a number";

            if (option == "--seconds")
            {
                if (number <= 0.0 || number > 3600.0)
                    return "--seconds must be above 0 and at most 3600";
                seconds = number;
            }
            else if (option == "--rate")
            {
                if (number < 8000.0 || number > 768000.0)
                    return "--rate must be between 8000 and 768000";
                sampleRate = number;
            }
            else if (option == "--block")
            {
                // Comparing with the floor rejects 512.5 and makes the cast below exact. The lower
                // limit matters to the render loop, which advances by blockSize and would never
                // end with 0.
                if (number < 1.0 || number > 65536.0 || ! Halvoren::exactlyEqual (number, std::floor (number)))
                    return "--block must be a whole number from 1 to 65536";
                blockSize = (int) number;
            }
            else if (option == "--bpm")
            {
                if (number <= 0.0 || number > 999.0)
                    return "--bpm must be above 0 and at most 999";
                bpm = number;
            }
            else
            {
                ppq = number;
            }
        }
        else if (option == "--set")
        {
            if (! value (text) || ! text.containsChar ('='))
                return "--set needs ID=VALUE";

            // Only the first = separates, so "mode=a=b" gives the ID "mode" and the setting "a=b".
            // Trimming comes before the emptiness test, so "gain= " is refused.
            const auto id = text.upToFirstOccurrenceOf ("=", false, false).trim();
            const auto setting = text.fromFirstOccurrenceOf ("=", false, false).trim();
            if (id.isEmpty() || setting.isEmpty())
                return "--set needs ID=VALUE";
            parameterSettings.emplace_back (id, setting);
        }
        else
        {
            return "unknown option '" + option + "'";
        }
    }

    // These modes need no input. A syntax error anywhere on the line has already been returned by
    // now, even with --help.
    if (showHelp || listParameters || listPresets)
        return {};

    // A default juce::File stands for an option that was not given. Past these two tests exactly
    // one input is set, so the host can decide by inputFile alone.
    if (inputFile == juce::File() && signal.isEmpty())
        return "give an input: --in FILE.wav or --signal ...";
    if (inputFile != juce::File() && signal.isNotEmpty())
        return "give either --in or --signal, not both";

    return {};
}
} // namespace Halvoren::Host
