/*
 * Turns a button's style and its mouse-over, toggle and pressed flags into the name of one
 * embedded image, then decodes that image and stretches it over the button. JUCE paints a text
 * button by calling the background hook and then the text hook: the first stores the bounds, the
 * second does the drawing. Styles with regular rules share one table-driven pick, while the others
 * spell out their rules in the switch. The bounds are state shared with drawButtonImage, which
 * must find them set before it is called.
 */
#include "lookandfeel/Textbutton_white_lnf.h"

#include "lookandfeel/EmbeddedImages.h"

namespace Halvoren
{
namespace
{
    /** The six faces of a toggle button that has a pressed and a mouse-over face for each state. */
    struct ToggleFaces
    {
        // The tables below fill these fields by position: pressed, mouse-over, idle, with the on
        // face before the off face in each pair. Reordering the fields would silently swap faces.
        const char* onDown;
        const char* offDown;
        const char* onOver;
        const char* offOver;
        const char* on;
        const char* off;
    };

    /** Pressed wins over mouse-over, mouse-over over idle; each picks by the toggle state. */
    const char* pickDownOverIdle (const ToggleFaces& faces, bool isOver, bool isOn, bool isDown) noexcept
    {
        // Tested first because a button under the mouse is usually both over and pressed; the
        // other order would hide the pressed face.
        if (isDown)
            return isOn ? faces.onDown : faces.offDown;

        if (isOver)
            return isOn ? faces.onOver : faces.offOver;

        return isOn ? faces.on : faces.off;
    }

    /** Faces of a button that looks the same in both toggle states. */
    constexpr ToggleFaces untoggled (const char* down, const char* over, const char* idle) noexcept
    {
        // Each name fills both the on and the off slot, so the toggle state passed to
        // pickDownOverIdle makes no difference.
        return { down, down, over, over, idle, idle };
    }

    constexpr ToggleFaces leftArrowFaces = untoggled ("leftArrowDown_16x16", "leftArrowOver_16x16", "leftArrow_16x16");
    constexpr ToggleFaces rightArrowFaces = untoggled ("rightArrowDown_16x16", "rightArrowOver_16x16", "rightArrow_16x16");
    constexpr ToggleFaces style8Faces = untoggled ("buttonStyle8Down_16x16", "buttonStyle8Over_16x16", "buttonStyle8_16x16");
    constexpr ToggleFaces style9Faces = untoggled ("buttonStyle9Down_16x16", "buttonStyle9Over_16x16", "buttonStyle9_16x16");

    constexpr ToggleFaces filterModeFaces { "filterModeOnDown_28x18", "filterModeOffDown_28x18",
                                            "filterModeOnOver_28x18", "filterModeOffOver_28x18",
                                            "filterModeOn_28x18", "filterModeOff_28x18" };

    constexpr ToggleFaces lfoLockFaces { "lfoLockOnDown_71x27", "lfoLockOffDown_71x27",
                                         "lfoLockOnOver_71x27", "lfoLockOffOver_71x27",
                                         "lfoLockOn_71x27", "lfoLockOff_71x27" };

    constexpr ToggleFaces lfoTripletFaces { "lfoTripletOnDown_27x27", "lfoTripletOffDown_27x27",
                                            "lfoTripletOnOver_27x27", "lfoTripletOffOver_27x27",
                                            "lfoTripletOn_27x27", "lfoTripletOff_27x27" };

    // One pressed face for both toggle states.
    constexpr ToggleFaces lfoDottedFaces { "lfoDottedDown_27x27", "lfoDottedDown_27x27",
                                           "lfoDottedOnOver_27x27", "lfoDottedOffOver_27x27",
                                           "lfoDottedOn_27x27", "lfoDottedOff_27x27" };

    constexpr ToggleFaces adsrSidechainFaces { "adsrSidechainOnDown_87x30", "adsrSidechainOffDown_87x30",
                                               "adsrSidechainOnOver_87x30", "adsrSidechainOffOver_87x30",
                                               "adsrSidechainOn_87x30", "adsrSidechainOff_87x30" };
} // namespace

void Textbutton_white_lnf::drawButtonBackground (juce::Graphics&, juce::Button& button, const juce::Colour&, bool, bool)
{
    buttonBounds = button.getLocalBounds().toFloat();
}

void Textbutton_white_lnf::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool shouldDrawButtonAsDown)
{
    // Set again here so that the face fits this button even when one object serves several buttons
    // and the stored bounds came from another.
    buttonBounds = button.getLocalBounds().toFloat();

    // The component's own mouse-over state, not JUCE's highlight flag.
    const auto isOver = button.isMouseOver (false);
    const auto isOn = button.getToggleState();

    drawButtonImage (g, isOver, isOn, shouldDrawButtonAsDown);
}

void Textbutton_white_lnf::drawButtonImage (juce::Graphics& g, bool isOver, bool isOn, bool isDown)
{
    const auto* name = getFaceName (buttonStyle, isOver, isOn, isDown);

    // Leave before the lookup, which needs a real string to compare with.
    if (name == nullptr)
        return;

    // Decoded at each paint, so a change of style or state needs no cache to be refreshed, at the
    // cost of a decode per repaint.
    const auto face = EmbeddedImages::decode (name);

    // An empty button has nowhere to show its face; skip the degenerate transform.
    if (face.isValid() && ! buttonBounds.isEmpty())
        g.drawImage (face, buttonBounds, juce::RectanglePlacement::stretchToFit);
}

const char* Textbutton_white_lnf::getFaceName (int style, bool isOver, bool isOn, bool isDown) noexcept
{
    switch (style)
    {
        case 0:
            // The pressed face needs the mouse over the button as well; pressed without mouse-over
            // still shows the idle face. The toggle state is ignored.
            if (! isOver)
                return "saveButton_41x41";
            return isDown ? "saveButtonDown_41x41" : "saveButtonOver_41x41";

        case 1:
            // This style and the next look only at mouse-over, so pressing or toggling does not
            // change them.
            return isOver ? "arrowDownButtonOver_42x24" : "arrowDownButton_42x24";

        case 2:
            return isOver ? "arrowUpButtonOver_42x24" : "arrowUpButton_42x24";

        case 3:
            // Mouse-over hides the toggle state here: on and off differ only while the mouse is
            // away.
            if (isOver)
                return isDown ? "logoButtonDown_63x63" : "logoButtonOver_63x63";
            return isOn ? "logoButtonOn_63x63" : "logoButtonOff_63x63";

        case 4:
            // Mouse-over alone changes nothing, and neither does pressed alone; both together give
            // the pressed face of the current toggle state.
            if (isOver && isDown)
                return isOn ? "bypassButtonOnDown_45x45" : "bypassButtonOffDown_45x45";
            return isOn ? "bypassButtonOn_45x45" : "bypassButtonOff_45x45";

        case 5:
            // Mouse-over and pressed share one active face for each toggle state.
            if (isOver || isDown)
                return isOn ? "dcButtonOnActive_45x45" : "dcButtonOffActive_45x45";
            return isOn ? "dcButtonOn_45x45" : "dcButtonOff_45x45";

        case 6:  return pickDownOverIdle (leftArrowFaces, isOver, isOn, isDown);
        case 7:  return pickDownOverIdle (rightArrowFaces, isOver, isOn, isDown);
        case 8:  return pickDownOverIdle (style8Faces, isOver, isOn, isDown);
        case 9:  return pickDownOverIdle (style9Faces, isOver, isOn, isDown);
        case 10: return pickDownOverIdle (filterModeFaces, isOver, isOn, isDown);

        case 11:
            // The two toggle states have different sets: on has separate pressed and mouse-over
            // faces, off has a single active face for both. Pressed while off therefore gives
            // followerSidechainOffActive_87x30, so a ToggleFaces table would have to repeat that
            // name.
            if (isOn)
            {
                if (isDown)
                    return "followerSidechainOnDown_87x30";
                return isOver ? "followerSidechainOnOver_87x30" : "followerSidechainOn_87x30";
            }
            return (isOver || isDown) ? "followerSidechainOffActive_87x30" : "followerSidechainOff_87x30";

        case 12:
            // No pressed face.
            if (isOver)
                return isOn ? "softClipOnOver_25x14" : "softClipOffOver_25x14";
            return isOn ? "softClipOn_25x14" : "softClipOff_25x14";

        case 13: return pickDownOverIdle (lfoLockFaces, isOver, isOn, isDown);
        case 14: return pickDownOverIdle (lfoTripletFaces, isOver, isOn, isDown);
        case 15: return pickDownOverIdle (lfoDottedFaces, isOver, isOn, isDown);
        case 16: return pickDownOverIdle (adsrSidechainFaces, isOver, isOn, isDown);

        default:
            // Also the result for the initial buttonStyle of -1.
            return nullptr;
    }
}
} // namespace Halvoren
