// The behaviours the filter, formant and decimation panels share, each one test run over a table
// of the three panels. What only one panel does stays in its own file (FilterPanelTest.cpp,
// FormantPanelTest.cpp, DecimationPanelTest.cpp).

#include "PanelTestSupport.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

using KestraniTest::EditorHarness;
using namespace KestraniTest::Panels;

namespace
{
/** A control's whole rectangle at one panel size. */
struct BoundsAt
{
    // The panel is set to W x H before the control is read; bounds are whole pixels, unlike the
    // grid coordinates of the layout table.
    int W, H;
    const char* componentId;
    juce::Rectangle<int> bounds;
};

/** Two controls drawn by one look-and-feel object. */
struct SharedLook
{
    // The two controls must return the same look-and-feel object, not merely equal ones; the test
    // compares addresses.
    const char* first;
    const char* second;
};

/** A knob's value in a fresh instance; a tolerance of 0 asks for the exact value. */
struct FreshKnob
{
    const char* componentId;
    double value;
    double tolerance;
};

struct FreshToggle
{
    const char* componentId;
    bool on;
};

struct KnobMinimum
{
    const char* componentId;
    double minimum;
};

/** A toggle clicked in a fresh instance, and its parameter's value once the click is delivered. */
struct ClickCase
{
    const char* componentId;
    // Must be the opposite of the fresh state, since one click flips a toggle: the formant bypass
    // starts on and ends at 0.
    int valueAfter;
};

/** One effect panel and the data its shared behaviours are checked against. */
struct PanelDescription
{
    // Also becomes the end of the gtest name, so it has to be unique and made of letters, digits
    // or underscores.
    const char* name = "";
    // The rate the harness prepares the processor with. It matters where a text depends on the
    // rate, as the decimation knob's does.
    double sampleRate = 48000.0;
    // A function rather than a reference, because the descriptions are built before any editor
    // exists; each test calls it on its own editor.
    Halvoren::EffectPanel& (*panelOf) (TemplateProcessorEditor&) = nullptr;

    // Layout
    float gridW = 0, gridH = 0;
    // Sizes the layout is checked at. The test fails on an empty list, since its loop would
    // otherwise pass without checking anything.
    std::vector<std::pair<int, int>> sizes;
    std::vector<PlacedControl> layout;
    std::vector<BoundsAt> roundedBounds;

    // Looks
    std::vector<RotaryLook> rotaries;
    std::vector<ToggleLook> toggles;
    std::vector<SharedLook> sharedLooks;

    // The mode box, when the panel has one
    const char* modeBoxId = nullptr;
    // Listed in the order of the parameter's choices: the item at index n answers to parameter
    // value n and has the box ID n + 1, because ID 0 in a JUCE combo box means nothing is
    // selected.
    std::vector<const char*> modeItems;
    bool boldModeText = false;
    const char* freshModeText = "";

    // Following the parameters
    std::vector<FreshKnob> freshKnobs;
    std::vector<FreshToggle> freshToggles;
    std::vector<const char*> boundKnobs;
    std::vector<KnobMinimum> minimums;
    // A toggle may appear only once, because the clicks are all posted before the message loop
    // runs and a second would undo the first.
    std::vector<ClickCase> clicks;

    // Texts
    std::vector<TextCase> texts;
    std::vector<HelpCase> help;

    // Arcs
    std::vector<ArcSize> arcSizes;
    juce::Colour liveArcColour;

    // The arrows beside the mode box
    std::vector<ArrowCase> arrows;
};

// FILTER_MODE is a button here, not a combo box, so modeBoxId stays null, the box checks are
// skipped and the panel takes no part in the arrow tests.
PanelDescription filterPanel()
{
    PanelDescription p;
    p.name = "Filter";
    p.panelOf = [] (TemplateProcessorEditor& e) -> Halvoren::EffectPanel& { return e.componentModule.filterComponent; };

    p.gridW = 225.0f;
    p.gridH = 270.0f;
    // Besides the grid size and its double there are two sizes off the 225:270 proportion; 222 x
    // 270 is the panel's place in the 630 x 640 window.
    p.sizes = { { 225, 270 }, { 450, 540 }, { 161, 193 }, { 222, 270 } };
    // Grid positions and sizes. The pair on FILTER_MODE is an inset, as a fraction of the panel's
    // width and height.
    p.layout = {
        { "FILTER_CUTOFF", 69, 106, 90, 90 },
        { "FILTER_CUTOFF_AMOUNT_A", 29, 214, 40, 40 },
        { "FILTER_CUTOFF_AMOUNT_B", 157, 214, 40, 40 },
        { "FILTER_MODE", 32, 43, 42, 22, std::pair { 0.028f, 0.012222222f } },
        { "FILTER_RESONANCE", 164, 43, 46, 46 },
        { "FILTER_BYPASS", 0, 0, 30, 30 },
    };
    // The mode button shows the inset: 0.028 x 225 = 6.3 is taken as 6 pixels on each side, so x
    // is 32 + 6 = 38 and the width 42 - 12 = 30. Vertically 3.3 becomes 3, giving 46 and 16.
    p.roundedBounds = {
        { 225, 270, "FILTER_MODE", { 38, 46, 30, 16 } },
        { 225, 270, "FILTER_CUTOFF", { 69, 106, 90, 90 } },
    };

    p.rotaries = { { "FILTER_CUTOFF", 1, 0.18f }, { "FILTER_RESONANCE", 2, 0.19f },
                   { "FILTER_CUTOFF_AMOUNT_A", 2, 0.22f }, { "FILTER_CUTOFF_AMOUNT_B", 2, 0.22f } };
    p.toggles = { { "FILTER_MODE", "LP", 10 }, { "FILTER_BYPASS", "X", 4 } };
    p.sharedLooks = { { "FILTER_CUTOFF_AMOUNT_A", "FILTER_CUTOFF_AMOUNT_B" } };

    // A fresh instance: cutoff 0.95, low-pass, running.
    p.freshKnobs = { { "FILTER_CUTOFF", 0.95, 1e-6 } };
    p.freshToggles = { { "FILTER_MODE", false }, { "FILTER_BYPASS", false } };
    p.boundKnobs = { "FILTER_CUTOFF", "FILTER_CUTOFF_AMOUNT_A", "FILTER_CUTOFF_AMOUNT_B", "FILTER_RESONANCE" };
    p.minimums = { { "FILTER_CUTOFF_AMOUNT_A", -1.0 }, { "FILTER_RESONANCE", 0.0 } };
    p.clicks = { { "FILTER_BYPASS", 1 } };

    // The cutoff texts fit 20 + 20980 x value squared: 0.5 gives 5265, and 0.01 gives 22.098, cut
    // to 22.09. An amount is held as -1 plus steps of 0.01f, so 0.29 sits just below its decimal
    // and shows 28.
    p.texts = {
        { "FILTER_CUTOFF", 0.0f, "20Hz." },
        { "FILTER_CUTOFF", 0.01f, "22.09Hz." },
        { "FILTER_CUTOFF", 0.5f, "5265Hz." },
        { "FILTER_CUTOFF", 0.95f, "18954.4Hz." },
        { "FILTER_CUTOFF", 1.0f, "21000Hz." },
        { "FILTER_RESONANCE", 0.0f, "0.7db" },
        { "FILTER_RESONANCE", 0.5f, "5.53db" },
        { "FILTER_RESONANCE", 1.0f, "20db" },
        { "FILTER_CUTOFF_AMOUNT_A", -1.0f, "-100% modulation." },
        { "FILTER_CUTOFF_AMOUNT_A", 0.0f, "0% modulation." },
        { "FILTER_CUTOFF_AMOUNT_A", 0.5f, "50% modulation." },
        { "FILTER_CUTOFF_AMOUNT_A", 1.0f, "100% modulation." },
        { "FILTER_CUTOFF_AMOUNT_B", -1.0f, "-100% modulation." },
        { "FILTER_CUTOFF_AMOUNT_B", 0.29f, "28% modulation." },
        // -1 + 71 steps of 0.01f lands just beyond -0.29, so the truncation keeps 29.
        { "FILTER_CUTOFF_AMOUNT_B", -0.29f, "-29% modulation." },
        { "FILTER_CUTOFF_AMOUNT_B", 1.0f, "100% modulation." },
    };
    p.help = {
        { "FILTER_BYPASS", "Bypasses the filter." },
        { "FILTER_CUTOFF", "Adjust the cutoff of the filter." },
        { "FILTER_CUTOFF_AMOUNT_A", "Adjusts the amount of modulation on the filter." },
        { "FILTER_CUTOFF_AMOUNT_B", "Adjusts the amount of modulation on the filter." },
        { "FILTER_RESONANCE", "Adjust the filter's resonance." },
        { "FILTER_MODE", "Adjust the filter mode." },
    };

    // Each row starts with the panel size and the centre of the arcs, which is the centre of the
    // cutoff knob: 69 + 45 = 114 and 106 + 45 = 151. At twice the size every length doubles.
    p.arcSizes = { { 225, 270, 114.0f, 151.0f, 52.36f, 60.2f, 5.0f }, { 450, 540, 228.0f, 302.0f, 104.72f, 120.4f, 10.0f } };
    p.liveArcColour = juce::Colour (0xff2543eeu);
    return p;
}

// Has the grid of the filter panel, but its mode is a combo box with an arrow on each side, so
// this description also fills the box and arrow fields.
PanelDescription formantPanel()
{
    PanelDescription p;
    p.name = "Formant";
    p.panelOf = [] (TemplateProcessorEditor& e) -> Halvoren::EffectPanel& { return e.componentModule.formantComponent; };

    p.gridW = 225.0f;
    p.gridH = 270.0f;
    p.sizes = { { 225, 270 }, { 450, 540 }, { 161, 193 }, { 222, 270 } };
    p.layout = {
        { "FORMANT_MORPH", 69, 106, 90, 90 },
        { "FORMANT_MODULATION_AMOUNT_A", 29, 212, 40, 40 },
        { "FORMANT_MODULATION_AMOUNT_B", 157, 212, 40, 40 },
        { "FORMANT_MODE", 32, 45, 42, 22 },
        { "FORMANT_RESONANCE", 164.5f, 41, 46, 46 },
        { "FORMANT_BYPASS", 0, 0, 30, 30 },
        { "LEFT", 12, 45, 16, 16 },
        { "RIGHT", 78, 45, 16, 16 },
    };
    // The half pixel in x = 164.5 goes down to 164, since JUCE rounds halves to the even number.
    p.roundedBounds = { { 225, 270, "FORMANT_RESONANCE", { 164, 41, 46, 46 } } };

    p.rotaries = { { "FORMANT_MORPH", 1, 0.18f }, { "FORMANT_RESONANCE", 2, 0.19f },
                   { "FORMANT_MODULATION_AMOUNT_A", 2, 0.22f }, { "FORMANT_MODULATION_AMOUNT_B", 2, 0.22f } };
    // The arrows are buttons as well, so their looks are checked with the toggles.
    p.toggles = { { "FORMANT_BYPASS", "X", 4 }, { "LEFT", "L", 6 }, { "RIGHT", "R", 7 } };
    p.sharedLooks = { { "FORMANT_MODULATION_AMOUNT_A", "FORMANT_MODULATION_AMOUNT_B" } };

    p.modeBoxId = "FORMANT_MODE";
    // Five choices, so the box IDs run from 1 to 5, the range the arrow cases below wrap around
    // in.
    p.modeItems = { "AE", "OA", "EO", "AYA", "IE" };
    p.boldModeText = true;

    // A fresh instance: "AE", the bank bypassed.
    p.freshModeText = "AE";
    // The bank starts bypassed, the reverse of the other two panels, so the click below is
    // expected to switch it to 0.
    p.freshToggles = { { "FORMANT_BYPASS", true } };
    p.boundKnobs = { "FORMANT_MORPH", "FORMANT_MODULATION_AMOUNT_A", "FORMANT_MODULATION_AMOUNT_B", "FORMANT_RESONANCE" };
    p.clicks = { { "FORMANT_BYPASS", 0 } };

    // The morph knob writes no value text.
    p.texts = {
        { "FORMANT_MODULATION_AMOUNT_A", -1.0f, "-100% modulation." },
        { "FORMANT_MODULATION_AMOUNT_A", 0.0f, "0% modulation." },
        { "FORMANT_MODULATION_AMOUNT_A", 0.5f, "50% modulation." },
        { "FORMANT_MODULATION_AMOUNT_A", 1.0f, "100% modulation." },
        { "FORMANT_MODULATION_AMOUNT_B", -1.0f, "-100% modulation." },
        { "FORMANT_MODULATION_AMOUNT_B", 0.29f, "28% modulation." },
        { "FORMANT_MODULATION_AMOUNT_B", 1.0f, "100% modulation." },
        { "FORMANT_RESONANCE", 0.0f, "0%" },
        { "FORMANT_RESONANCE", 0.29f, "28%" },
        { "FORMANT_RESONANCE", 0.5f, "50%" },
        { "FORMANT_RESONANCE", 1.0f, "100%" },
        { "FORMANT_MORPH", 0.0f, "" },
        { "FORMANT_MORPH", 0.5f, "" },
        { "FORMANT_MORPH", 1.0f, "" },
    };
    p.help = {
        { "FORMANT_BYPASS", "Bypasses the formant filter." },
        { "FORMANT_MORPH", "Morphs between vowels." },
        { "FORMANT_MODULATION_AMOUNT_A", "Adjusts the amount of modulation on the formant control." },
        { "FORMANT_MODULATION_AMOUNT_B", "Adjusts the amount of modulation on the formant control." },
        { "FORMANT_RESONANCE", "Adjusts the level of resonance." },
        { "FORMANT_MODE", "Selects which formants to morph between." },
        { "LEFT", "Scroll to a different formant vowel." },
        { "RIGHT", "Scroll to a different formant vowel." },
    };

    // Same numbers as the filter panel, because the morph knob has the cutoff knob's grid
    // rectangle.
    p.arcSizes = { { 225, 270, 114.0f, 151.0f, 52.36f, 60.2f, 5.0f }, { 450, 540, 228.0f, 302.0f, 104.72f, 120.4f, 10.0f } };
    p.liveArcColour = juce::Colour (0xffff1779u);

    // The vowel pairs, with wrap-around.
    p.arrows = {
        { "LEFT from the first item", 1, "LEFT", 5 },
        { "LEFT from the middle", 3, "LEFT", 2 },
        { "LEFT from nothing selected", 0, "LEFT", 5 },
        { "RIGHT from the last item", 5, "RIGHT", 1 },
        { "RIGHT from the first item", 1, "RIGHT", 2 },
        { "RIGHT from nothing selected", 0, "RIGHT", 1 },
    };
    return p;
}

PanelDescription decimationPanel()
{
    PanelDescription p;
    p.name = "Decimation";
    // The decimation texts are written for this rate: 0.5 x 44100 = 22050.
    p.sampleRate = 44100.0;
    p.panelOf = [] (TemplateProcessorEditor& e) -> Halvoren::EffectPanel& { return e.componentModule.decimationComponent; };

    p.gridW = 410.0f;
    p.gridH = 360.0f;
    // 266 x 276 scales the two directions by different factors, about 0.65 and 0.77, so a width
    // factor used for a height would show.
    p.sizes = { { 410, 360 }, { 205, 180 }, { 820, 720 }, { 266, 276 } };
    p.layout = {
        { "DECIMATOR", 152, 82, 116, 115 },
        { "DECIMATOR_MODULATION_AMOUNT_A", 102, 212, 41, 41 },
        { "DECIMATOR_MODULATION_AMOUNT_B", 278, 212, 41, 41 },
        { "DECIMATOR_MODE", 296, 32.5f, 80, 27, std::pair { 0.019512195f, 0.0075f } },
        { "DECIMATOR_JITTER", 38, 111, 60, 59 },
        { "DECIMATOR_DITHER", 311, 111, 60, 59 },
        { "DECIMATOR_BITREDUX", 148, 292, 50, 50 },
        { "DECIMATOR_BITREDUX_CRUNCH", 220, 292, 50, 50 },
        { "DECIMATOR_DC", 132, 278, 25, 25 },
        { "DECIMATOR_BYPASS", 130, 10, 30, 30 },
        { "LEFT", 275, 37.25f, 16, 16 },
        { "RIGHT", 380, 37.25f, 16, 16 },
    };
    // The inset is 8 pixels across and 0.0075 x 360 = 2.7, taken as 3, down: 296 + 8 = 304 and 80
    // - 16 = 64, then 32.5 rounds to 32, plus 3 is 35, and 27 - 6 = 21.
    p.roundedBounds = { { 410, 360, "DECIMATOR_MODE", { 304, 35, 64, 21 } } };

    p.rotaries = { { "DECIMATOR", 0, 0.15f }, { "DECIMATOR_MODULATION_AMOUNT_A", 0, 0.23f },
                   { "DECIMATOR_MODULATION_AMOUNT_B", 0, 0.23f }, { "DECIMATOR_JITTER", 1, 0.21f },
                   { "DECIMATOR_DITHER", 1, 0.21f }, { "DECIMATOR_BITREDUX", 1, 0.19f },
                   { "DECIMATOR_BITREDUX_CRUNCH", 1, 0.19f } };
    p.toggles = { { "DECIMATOR_DC", "DC", 5 }, { "DECIMATOR_BYPASS", "X", 4 }, { "LEFT", "L", 6 }, { "RIGHT", "R", 7 } };
    p.sharedLooks = { { "DECIMATOR_JITTER", "DECIMATOR_DITHER" },
                      { "DECIMATOR_BITREDUX", "DECIMATOR_BITREDUX_CRUNCH" },
                      { "DECIMATOR_MODULATION_AMOUNT_A", "DECIMATOR_MODULATION_AMOUNT_B" } };

    // The editor's own names for the parameter's "Aliased", "Swamped" and "Soup", in plain text.
    p.modeBoxId = "DECIMATOR_MODE";
    // Only the order ties these names to the parameter's choices, so reordering them would select
    // the wrong hold mode.
    p.modeItems = { "Aliased", "Swamp", "Waste" };
    p.boldModeText = false;

    // A fresh instance: the knob at the end of its travel, "Aliased", DC on, running.
    p.freshModeText = "Aliased";
    p.freshKnobs = { { "DECIMATOR", 1.0, 0.0 } };
    p.freshToggles = { { "DECIMATOR_DC", true }, { "DECIMATOR_BYPASS", false } };
    p.boundKnobs = { "DECIMATOR", "DECIMATOR_MODULATION_AMOUNT_A", "DECIMATOR_MODULATION_AMOUNT_B",
                     "DECIMATOR_JITTER", "DECIMATOR_DITHER", "DECIMATOR_BITREDUX", "DECIMATOR_BITREDUX_CRUNCH" };
    // The two toggles start in opposite states, so the single round of clicks covers both
    // directions.
    p.clicks = { { "DECIMATOR_DC", 0 }, { "DECIMATOR_BYPASS", 1 } };

    // The rate text is value x 44100, cut to two decimals, with a floor of 20: 0.0045 gives
    // 198.44999, shown as 198.44, and 0.0004 would give 17.64, so it shows 20. Resolution is (1 -
    // value) x 15 - 1: 0.25 gives 10.25. Jitter at one step holds 0.0099999998 and shows 0%.
    p.texts = {
        { "DECIMATOR", 1.0f, "44100 sample rate." },
        { "DECIMATOR", 0.5f, "22050 sample rate." },
        { "DECIMATOR", 0.25f, "11025 sample rate." },
        { "DECIMATOR", 0.123457f, "5444.45 sample rate." },
        { "DECIMATOR", 0.0045f, "198.44 sample rate." },
        { "DECIMATOR", 0.0004f, "20 sample rate." },
        { "DECIMATOR", 0.0f, "20 sample rate." },
        { "DECIMATOR_MODULATION_AMOUNT_A", -1.0f, "-100% modulation." },
        { "DECIMATOR_MODULATION_AMOUNT_A", 0.0f, "0% modulation." },
        { "DECIMATOR_MODULATION_AMOUNT_A", 0.5f, "50% modulation." },
        { "DECIMATOR_MODULATION_AMOUNT_A", 0.29f, "28% modulation." },
        { "DECIMATOR_MODULATION_AMOUNT_A", 1.0f, "100% modulation." },
        { "DECIMATOR_MODULATION_AMOUNT_B", -1.0f, "-100% modulation." },
        { "DECIMATOR_MODULATION_AMOUNT_B", 1.0f, "100% modulation." },
        { "DECIMATOR_JITTER", 0.0f, "0% jitter." },
        { "DECIMATOR_JITTER", 0.01f, "0% jitter." },
        { "DECIMATOR_JITTER", 0.5f, "50% jitter." },
        { "DECIMATOR_JITTER", 0.57f, "56% jitter." },
        { "DECIMATOR_JITTER", 1.0f, "100% jitter." },
        { "DECIMATOR_DITHER", 0.0f, "0% dithering." },
        { "DECIMATOR_DITHER", 0.5f, "50% dithering." },
        { "DECIMATOR_DITHER", 1.0f, "100% dithering." },
        { "DECIMATOR_BITREDUX", 0.0f, "14 bit resolution." },
        { "DECIMATOR_BITREDUX", 0.01f, "13.85 bit resolution." },
        { "DECIMATOR_BITREDUX", 0.25f, "10.25 bit resolution." },
        { "DECIMATOR_BITREDUX", 0.5f, "6.5 bit resolution." },
        // 99 steps of 0.01f give 0.98999995, so the exponent is -0.84999925: six digits show it.
        { "DECIMATOR_BITREDUX", 0.99f, "-0.849999 bit resolution." },
        { "DECIMATOR_BITREDUX", 1.0f, "-1 bit resolution." },
        { "DECIMATOR_BITREDUX_CRUNCH", 0.0f, "0%" },
        // The stepped values sit just below 0.1, 0.2 and 0.3 (0.099999994, 0.19999999, 0.29999998),
        // so their squares truncate one lower.
        { "DECIMATOR_BITREDUX_CRUNCH", 0.1f, "0%" },
        { "DECIMATOR_BITREDUX_CRUNCH", 0.3f, "8%" },
        { "DECIMATOR_BITREDUX_CRUNCH", 0.2f, "3%" },
        { "DECIMATOR_BITREDUX_CRUNCH", 0.5f, "25%" },
        { "DECIMATOR_BITREDUX_CRUNCH", 0.99f, "98%" },
        { "DECIMATOR_BITREDUX_CRUNCH", 1.0f, "100%" },
    };
    p.help = {
        { "DECIMATOR_BYPASS", "Bypasses the Decimator." },
        { "DECIMATOR", "The redux decimator reduces the signals sample rate." },
        { "DECIMATOR_MODULATION_AMOUNT_A", "Adjusts the amount of modulation on the redux control." },
        { "DECIMATOR_MODULATION_AMOUNT_B", "Adjusts the amount of modulation on the redux control." },
        { "DECIMATOR_JITTER", "Adds a bit of randomness to the redux control." },
        { "DECIMATOR_MODE", "Toggle between different levels of grunge aliasing." },
        { "DECIMATOR_DITHER", "Dithers the sound porportional to the loudness of the sound." },
        { "DECIMATOR_DC", "Applies a DC offset." },
        { "DECIMATOR_BITREDUX", "Reduces the bit-resolution." },
        { "DECIMATOR_BITREDUX_CRUNCH", "Convolves the mutated signal with a sine wave." },
        { "LEFT", "Scroll to a different decimation mode." },
        { "RIGHT", "Scroll to a different decimation mode." },
    };

    // The centre is again the main knob's: 152 + 58 = 210 and 82 + 57.5 = 139.5. The two lengths
    // after it don't double exactly with the size (66.8525 against 134.64), so neither row can be
    // derived from the other.
    p.arcSizes = { { 410, 360, 210.0f, 139.5f, 66.8525f, 76.8625f, 5.0f }, { 820, 720, 420.0f, 279.0f, 134.64f, 154.8f, 10.0f } };
    p.liveArcColour = juce::Colour (0xffa700e0u);

    // The hold modes, with wrap-around.
    p.arrows = {
        { "LEFT from the first item", 1, "LEFT", 3 },
        { "LEFT from the middle", 2, "LEFT", 1 },
        { "LEFT from nothing selected", 0, "LEFT", 3 },
        { "RIGHT from the last item", 3, "RIGHT", 1 },
        { "RIGHT from the first item", 1, "RIGHT", 2 },
        { "RIGHT from nothing selected", 0, "RIGHT", 1 },
    };
    return p;
}

/** gtest names the panel in a failure by its name, not by the bytes of its tables. */
void PrintTo (const PanelDescription& p, std::ostream* os)
{
    *os << p.name;
}

// gtest appends this to each test's name, as in
// "Panels/EffectPanels.KnobsWriteTheirValueTexts/Filter", so a single panel can be run with a
// filter.
std::string panelName (const ::testing::TestParamInfo<PanelDescription>& info)
{
    return info.param.name;
}

/** A fresh editor (its processor prepared at the panel's sample rate) and the described panel. */
class EffectPanels : public ::testing::TestWithParam<PanelDescription>
{
protected:
    // The order of these members matters: harness reads the sample rate from d, and panel calls
    // d's function on the editor that harness has opened.
    const PanelDescription& d = GetParam();
    EditorHarness harness { nullptr, d.sampleRate };
    Halvoren::EffectPanel& panel = d.panelOf (harness.editor());

    juce::Slider& slider (const char* id) { return harness.get<juce::Slider> (id, &panel); }
    // Formant and decimation both have buttons named "LEFT" and "RIGHT", so a search from the
    // editor could find the wrong panel's arrow.
    juce::TextButton& button (const char* id) { return harness.get<juce::TextButton> (id, &panel); }
    // Call it only when modeBoxId is set; the filter panel's is null.
    juce::ComboBox& box() { return harness.get<juce::ComboBox> (d.modeBoxId, &panel); }
};

/** The panels with a mode box and arrows beside it. */
class EffectPanelsWithArrows : public EffectPanels
{
};
} // namespace

TEST_P (EffectPanels, ControlsLandOnTheirGridRectanglesAtSeveralSizes)
{
    ASSERT_FALSE (d.sizes.empty());
    for (const auto& [W, H] : d.sizes)
        expectLayout (harness, panel, d.layout, d.gridW, d.gridH, W, H);

    // Whole rectangles as they come out of the rounding.
    for (const auto& r : d.roundedBounds)
    {
        SCOPED_TRACE (juce::String (r.componentId) + " at " + juce::String (r.W) + " x " + juce::String (r.H));
        panel.setSize (r.W, r.H);
        auto* control = harness.find (r.componentId, &panel);
        ASSERT_NE (control, nullptr);
        EXPECT_EQ (control->getBounds(), r.bounds);
    }
}

TEST_P (EffectPanels, ControlsCarryTheirLooksTextsAndStyles)
{
    expectRotaryLooks (harness, panel, d.rotaries);
    expectToggleLooks (harness, panel, d.toggles);

    if (d.modeBoxId != nullptr)
    {
        juce::StringArray items;
        for (const auto* item : d.modeItems)
            items.add (item);
        expectModeBox (box(), items, d.boldModeText);
    }

    for (const auto& s : d.sharedLooks)
    {
        SCOPED_TRACE (juce::String (s.first) + " and " + s.second);
        EXPECT_EQ (&slider (s.first).getLookAndFeel(), &slider (s.second).getLookAndFeel());
    }
}

TEST_P (EffectPanels, ControlsFollowTheirParametersBothWays)
{
    // A fresh instance; building the panel wrote nothing.
    for (const auto& k : d.freshKnobs)
    {
        SCOPED_TRACE (k.componentId);
        // The default cutoff of 0.95 has no exact float, so it needs a tolerance; the decimation
        // knob's 1.0 can be compared exactly.
        if (k.tolerance > 0.0)
        {
            EXPECT_NEAR (slider (k.componentId).getValue(), k.value, k.tolerance);
        }
        else
        {
            EXPECT_EQ (slider (k.componentId).getValue(), k.value);
        }
    }
    for (const auto& t : d.freshToggles)
    {
        SCOPED_TRACE (t.componentId);
        EXPECT_EQ (button (t.componentId).getToggleState(), t.on);
    }
    if (d.modeBoxId != nullptr)
    {
        EXPECT_EQ (box().getText(), juce::String (d.freshModeText));
    }
    // Has to come before the knobs are moved, because moving one writes its text into the message.
    EXPECT_EQ (harness.message(), juce::String());

    ASSERT_FALSE (d.boundKnobs.empty());
    expectKnobsBound (harness, panel, d.boundKnobs);

    for (const auto& m : d.minimums)
    {
        SCOPED_TRACE (m.componentId);
        EXPECT_EQ (slider (m.componentId).getMinimum(), m.minimum);
    }

    if (d.modeBoxId != nullptr)
    {
        for (int choice = 0; choice < (int) d.modeItems.size(); ++choice)
        {
            SCOPED_TRACE (choice);
            harness.set (d.modeBoxId, (float) choice);
            EXPECT_EQ (box().getSelectedId(), choice + 1);
        }
        // Then box to parameter: ID 2 is choice 1. The loop above ended on the last item, ID 5 or
        // 3, so this is a real change and sends a notification.
        box().setSelectedId (2, juce::sendNotificationSync);
        EXPECT_EQ ((int) harness.get (d.modeBoxId), 1);
    }

    for (const auto& c : d.clicks)
        button (c.componentId).triggerClick();
    // The clicks are only posted by triggerClick; one run of the message loop delivers them all.
    EditorHarness::pump (60);
    for (const auto& c : d.clicks)
    {
        SCOPED_TRACE (c.componentId);
        EXPECT_EQ ((int) harness.get (c.componentId), c.valueAfter);
    }
}

TEST_P (EffectPanels, KnobsWriteTheirValueTexts)
{
    ASSERT_FALSE (d.texts.empty());
    expectTexts (harness, d.texts);
}

TEST_P (EffectPanels, ControlsWriteTheirHelpSentences)
{
    ASSERT_FALSE (d.help.empty());
    // The panel is passed along because the IDs "LEFT" and "RIGHT" aren't unique in the editor.
    expectHelp (harness, panel, d.help);
}

TEST_P (EffectPanels, ArcsSitAroundTheMainKnob)
{
    ASSERT_FALSE (d.arcSizes.empty());
    expectArcSizes (panel, d.arcSizes, d.liveArcColour);
}

TEST_P (EffectPanelsWithArrows, ArrowsStepTheModeWithWrapAround)
{
    // Stops with a clear failure if a panel without a mode box is added to the arrow suite, before
    // a null ID would be looked up.
    ASSERT_NE (d.modeBoxId, nullptr);
    ASSERT_FALSE (d.arrows.empty());
    expectArrowSteps (harness, panel, d.modeBoxId, d.arrows);
}

// A new panel joins the shared tests by adding its description here.
INSTANTIATE_TEST_SUITE_P (Panels, EffectPanels, ::testing::Values (filterPanel(), formantPanel(), decimationPanel()), panelName);
INSTANTIATE_TEST_SUITE_P (Panels, EffectPanelsWithArrows, ::testing::Values (formantPanel(), decimationPanel()), panelName);
