#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace Halvoren
{
/**
    Draws a whole juce::TextButton as one embedded image: no background, frame or text.

    The image is chosen from the button style (0 to 16) and the button's state at paint time:
    mouse over, toggle state and pressed. A style outside 0 to 16 draws nothing, so a button
    whose style was never set is invisible but still clickable.
*/
class Textbutton_white_lnf : public juce::LookAndFeel_V4
{
public:
    Textbutton_white_lnf() = default;
    ~Textbutton_white_lnf() override = default;

    /** Records the button's bounds for the face; draws nothing itself. */
    void drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    /** Draws the face for the button's own mouse-over state, its toggle state and `shouldDrawButtonAsDown`. */
    void drawButtonText (juce::Graphics& g, juce::TextButton& button,
                         bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    /** Decodes the face that `buttonStyle` gives for this state and draws it stretched into
        `buttonBounds`; draws nothing for a style outside 0 to 16 or a face that does not decode. */
    void drawButtonImage (juce::Graphics& g, bool isOver, bool isOn, bool isDown);

    /** The name of the embedded image that a style shows in a state, or nullptr for a style
        outside 0 to 16. */
    static const char* getFaceName (int style, bool isOver, bool isOn, bool isDown) noexcept;

    /** The highest style number that has faces. */
    static constexpr int maxStyle = 16;

    /** The area the face is drawn into: (0, 0, width, height) of the button last drawn. */
    juce::Rectangle<float> buttonBounds;

    /** The image set, 0 to 16; any other value draws nothing. Set once by the owner. */
    int buttonStyle = -1;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Textbutton_white_lnf)
};
} // namespace Halvoren
